// Unpacking zip archives that come from the network: untrusted input.

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "project/PlatformServices.h"
#include "project/ZipArchive.h"
#include "support/TestSupport.h"
#include "support/ZipSamples.h"

namespace fs = std::filesystem;

namespace {

// Patches the uncompressed size of every entry in the central directory.
void ClaimSize(std::vector<uint8_t>& zip, uint32_t size) {
    bool patched = false;
    for (size_t i = 0; i + 46 <= zip.size(); ++i) {
        if (zip[i] == 0x50 && zip[i + 1] == 0x4B && zip[i + 2] == 0x01 && zip[i + 3] == 0x02) {
            std::memcpy(&zip[i + 24], &size, 4);
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
}

int CountFiles(const fs::path& folder) {
    int n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::end(it); ++it)
        ++n;
    return n;
}

std::string Text(const fs::path& file) {
    const std::vector<uint8_t> b = ReadBytes(file);
    return std::string(b.begin(), b.end());
}

TEST(Zip, UnpacksFilesAndFolders) {
    TTempDir dir;
    MakeZip(dir / "update.zip", {{"setup.sh", "#!/bin/sh\n"},
                                 {"docs/", ""},
                                 {"docs/readme.txt", "Read me"},
                                 {"bin/deep/tool.dat", std::string(100000, 'x')}});
    Platform().UnpackZip(QString::fromStdString((dir / "update.zip").string()),
                         QString::fromStdString((dir / "out").string()));
    EXPECT_EQ(Text(dir / "out" / "setup.sh"), "#!/bin/sh\n");
    EXPECT_EQ(Text(dir / "out" / "docs" / "readme.txt"), "Read me");
    EXPECT_EQ(fs::file_size(dir / "out" / "bin" / "deep" / "tool.dat"), 100000u);
}

TEST(Zip, RefusesEntriesThatEscapeTheFolder) {
    const std::vector<std::vector<TZipItem>> archives = {
        {{"good.txt", "ok"}, {"../evil.txt", "escaped"}},
        {{"good.txt", "ok"}, {"docs/../../evil.txt", "escaped"}},
        {{"good.txt", "ok"}, {"/tmp/zu-absolute-evil.txt", "escaped"}},
        {{"good.txt", "ok"}, {"..\\evil.txt", "escaped"}},
        {{"good.txt", "ok"}, {"C:/evil.txt", "escaped"}},
        {{"good.txt", "ok"}, {"link", "/etc/passwd", true}},
    };
    for (const auto& items : archives) {
        SCOPED_TRACE(items.back().Name);
        TTempDir dir;
        fs::create_directory(dir / "out");
        MakeZip(dir / "bad.zip", items);
        try {
            UnpackZipArchive(dir / "bad.zip", dir / "out");
            ADD_FAILURE() << "unpacked";
        } catch (const EPlatformError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be unpacked"), std::string::npos);
        }
        EXPECT_EQ(CountFiles(dir / "out"), 0) << "nothing is written, not even the good entry";
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
        EXPECT_FALSE(fs::exists("/tmp/zu-absolute-evil.txt"));
    }
}

TEST(Zip, RefusesALinkInTheTargetThatLeadsOutside) {
    TTempDir dir;
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "out" / "docs");
    MakeZip(dir / "a.zip", {{"docs/readme.txt", "x"}});
    EXPECT_THROW(UnpackZipArchive(dir / "a.zip", dir / "out"), EPlatformError);
    EXPECT_EQ(CountFiles(dir / "elsewhere"), 0);
}

// The central directory claims 1.3 GB for a small entry.
TEST(Zip, RefusesArchivesClaimingMoreThanOneGiB) {
    TTempDir dir;
    MakeZip(dir / "a.zip", {{"big.bin", "small"}});
    std::vector<uint8_t> b = ReadBytes(dir / "a.zip");
    ClaimSize(b, 0x50000000u);
    WriteBytes(dir / "a.zip", b);
    try {
        UnpackZipArchive(dir / "a.zip", dir / "out");
        ADD_FAILURE() << "unpacked";
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("1 GiB"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir / "out" / "big.bin"));
}

TEST(Zip, DamagedOrMissingArchivesAreErrors) {
    TTempDir dir;
    WriteBytes(dir / "junk.zip", {'P', 'K', 3, 4, 0, 0});
    EXPECT_THROW(UnpackZipArchive(dir / "junk.zip", dir / "out"), EPlatformError);
    EXPECT_THROW(UnpackZipArchive(dir / "none.zip", dir / "out"), EPlatformError);
}

// An entry that holds fewer bytes than the archive claims is as damaged as
// one that holds more: neither is written as if it were whole.
TEST(Zip, RefusesEntriesOfAnotherSizeThanClaimed) {
    for (const uint32_t claimed : {50u, 2u}) {
        SCOPED_TRACE(claimed);
        TTempDir dir;
        MakeZip(dir / "a.zip", {{"setup.sh", "12345678"}});
        std::vector<uint8_t> b = ReadBytes(dir / "a.zip");
        ClaimSize(b, claimed);
        WriteBytes(dir / "a.zip", b);
        EXPECT_THROW(UnpackZipArchive(dir / "a.zip", dir / "out"), EPlatformError);
        EXPECT_FALSE(fs::exists(dir / "out" / "setup.sh"));
    }
}

} // namespace
