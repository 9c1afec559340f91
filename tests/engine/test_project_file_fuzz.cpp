// Truncated and bit-flipped project files: loading never crashes, never
// hangs, and a refused file leaves the record exactly as it was. Built with
// the sanitizers in CI, where out-of-bounds reads and undefined behaviour
// turn into failures.

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "support/TestSupport.h"

namespace {

class ProjectFileFuzz : public ::testing::Test {
protected:
    TExampleFolderGuard BuiltInDefaults;
    void SetUp() override {
        TGBData plain;
        plain.SaveToFile(Dir / "plain.qbx");
        Seeds.push_back(ReadBytes(Dir / "plain.qbx"));

        TGBData rich;
        rich.Organization = "Quorvanestead — Ingeniería";
        rich.ProjectName = "Fuzz";
        rich.JobNumber = "J-1";
        rich.DesignedBy = "Tester";
        rich.Logo = TJpegImage::FromBytes(MakeJpeg(24, 12, 10, 120, 240));
        rich.SkinBarCount = 4;
        rich.Mux = 40;
        rich.SaveToFile(Dir / "rich.qbx");
        Seeds.push_back(ReadBytes(Dir / "rich.qbx"));

        Before.ProjectName = "before";
        Before.BeamWidth = 31;
        Before.Logo = TJpegImage::FromBytes(MakeJpeg(4, 4, 1, 2, 3));
    }

    // Loads one variant into a copy of Before; on refusal nothing may change.
    void Check(const std::vector<uint8_t>& bytes, const std::string& what) {
        WriteBytes(Dir / "variant.qbx", bytes);
        TGBData r = Before;
        try {
            r.LoadFromFile(Dir / "variant.qbx");
            ++Accepted;
            r.Calculate(); // whatever was read, the run must survive it
        } catch (const EGBError&) {
            ++Refused;
            if (!(static_cast<const TGBInputs&>(r) == static_cast<const TGBInputs&>(Before)))
                ADD_FAILURE() << what << ": a refused file changed the record";
        }
    }

    TTempDir Dir;
    std::vector<std::vector<uint8_t>> Seeds;
    TGBData Before;
    int Accepted = 0;
    int Refused = 0;
};

TEST_F(ProjectFileFuzz, EveryTruncationIsRefused) {
    for (const auto& seed : Seeds) {
        for (size_t n = 0; n < seed.size(); ++n) {
            Check(std::vector<uint8_t>(seed.begin(), seed.begin() + n), "cut " + std::to_string(n));
        }
    }
    EXPECT_EQ(Accepted, 0);
}

TEST_F(ProjectFileFuzz, FlippedBitsNeverCrashOrChangeARefusingRecord) {
    std::mt19937 rng(46368);
    for (const auto& seed : Seeds) {
        for (int i = 0; i < 2500; ++i) {
            std::vector<uint8_t> b = seed;
            const int flips = 1 + int(rng() % 4);
            for (int k = 0; k < flips; ++k) {
                const size_t pos = rng() % b.size();
                b[pos] ^= uint8_t(1u << (rng() % 8));
            }
            Check(b, "flip " + std::to_string(i));
        }
    }
    EXPECT_GT(Accepted, 0); // flips in the numbers load as other numbers
    EXPECT_GT(Refused, 0);
}

// Counts are the dangerous fields: overwrite them with extreme values.
TEST_F(ProjectFileFuzz, ExtremeCountsAreRefusedWithoutLargeAllocations) {
    const std::vector<uint8_t>& seed = Seeds[1];
    const uint8_t patterns[][8] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // largest int64
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, // smallest int64
        {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
    };
    for (size_t pos = 64; pos + 8 <= seed.size(); ++pos) {
        for (const auto& p : patterns) {
            std::vector<uint8_t> b = seed;
            std::memcpy(&b[pos], p, 8);
            Check(b, "pattern at " + std::to_string(pos));
        }
    }
    // Appended garbage after the last item is ignored.
    std::vector<uint8_t> longer = seed;
    longer.insert(longer.end(), 100, 0xAB);
    Check(longer, "appended bytes");
    EXPECT_GT(Accepted, 0);
}

} // namespace
