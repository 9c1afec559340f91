// Project files: the format, old versions, damaged files, texts and the logo.

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/Cp1252.h"
#include "engine/Float80.h"
#include "engine/GBClasses.h"
#include "support/TestSupport.h"

namespace {

// --- Project files -----------------------------------------------------------------

class ProjectFileTest : public ::testing::Test {
protected:
    // The fixture is made anew for each test, so every test writes into its own Dir.
    TExampleFolderGuard BuiltInDefaults;
    TTempDir Dir;
};

// Every stored item is moved off its default, including a non-ASCII organization and a logo.
// Values such as 1/3 and a twenty-digit Vux come back exactly only through a bit-exact round trip.
TGBData Sample() {
    TGBData r;
    r.Organization = "Quorvanestead Engineering — Zürich";
    r.ProjectName = "Grade beam GB-3";
    r.JobNumber = "2026-114";
    r.DesignedBy = "A. Engineer";
    r.DesignDate = 46350;
    r.Logo = TJpegImage::FromBytes(MakeJpeg(40, 10, 20, 60, 200));
    r.Units = 1;
    r.RebarStandard = rsAustralia;
    r.Vux = 12.345678901234567891L;
    r.Tu = 1.0L / 3;
    r.Pu = -17.25L;
    r.BeamWidth = 610.0L / 25.4L;
    r.BeamDepth = 30;
    r.Qu = 2.5L;
    r.BeamLength = 12.5L;
    r.Fc = 4;
    r.Fy = 72.5L;
    r.TopBarSize = 20;
    r.TopBarCount = 5;
    r.BottomBarSize = 20;
    r.BottomBarCount = 5;
    r.StirrupBarSize = 10;
    r.TorsionBarSize = 12;
    r.TorsionBarCount = 3;
    r.SkinBarSize = 12;
    r.SkinBarCount = 4;
    r.StirrupSpacing = 5.5L;
    r.ClearCover = 2;
    r.Mux = -std::numeric_limits<long double>::min();
    r.Muy = 1e300L * 1e300L;
    return r;
}

// The record is returned as its TGBInputs base, so == compares only the stored inputs and ignores
// computed results.
const TGBInputs& Inputs(const TGBData& r) {
    return r;
}

// The 64-byte header holds a length byte and the signature text, then a length byte of 4 at 51
// before the version text. After it, fixed offsets hold each item, such as BeamWidth's ten-byte
// encoding at 120.
TEST_F(ProjectFileTest, DefaultRecordSavesTo256Bytes) {
    TGBData r;
    r.SaveToFile(Dir / "default.qbx");
    const std::vector<uint8_t> b = ReadBytes(Dir / "default.qbx");
    ASSERT_EQ(b.size(), 256u);
    EXPECT_EQ(b[0], 24);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 25), "Quorvanestead Zirav Uzod");
    EXPECT_EQ(b[51], 4);
    EXPECT_EQ(std::string(b.begin() + 52, b.begin() + 56), "0.92");
    for (size_t i : {25u, 50u, 56u, 63u})
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 120, b.begin() + 130),
              Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x03, 0x40})); // BeamWidth = 24
    EXPECT_EQ(b[180], 6);                                      // TopBarSize
    EXPECT_EQ(b[184], 4);                                      // TopBarCount
}

// After a save and a load every input must compare equal, and the four loads below must also match
// in their ten-byte encodings.
TEST_F(ProjectFileTest, SaveAndLoadRestoreEveryStoredItemExactly) {
    const TGBData original = Sample();
    original.SaveToFile(Dir / "a.qbx");
    TGBData loaded;
    loaded.LoadFromFile(Dir / "a.qbx");
    EXPECT_TRUE(Inputs(loaded) == Inputs(original));
    // Bit for bit, signed zero and infinity included.
    for (auto [a, b] : {std::pair{loaded.Mux, original.Mux},
                        {loaded.Muy, original.Muy},
                        {loaded.Tu, original.Tu},
                        {loaded.Vux, original.Vux}})
        EXPECT_EQ(EncodeFloat80(a), EncodeFloat80(b));
    ASSERT_TRUE(loaded.Logo);
    EXPECT_EQ(loaded.Logo->Width(), 40);
    EXPECT_EQ(loaded.Logo->Height(), 10);

    // A file written here saves again byte for byte.
    loaded.SaveToFile(Dir / "b.qbx");
    EXPECT_EQ(ReadBytes(Dir / "a.qbx"), ReadBytes(Dir / "b.qbx"));
}

// Older versions lack some items; those keep what the record held before.
TEST_F(ProjectFileTest, OlderVersionsKeepTheItemsTheyLack) {
    // Saves a current file, writes an older or unknown version over bytes 52 to 55, then cuts the
    // 20 moment bytes at 236 and the 20 load bytes at 160. The later range is cut first so the
    // earlier one's offsets stay valid.
    auto writeOld = [this](const char* version, bool withLoad, bool withMoments) {
        TGBData r;
        r.Vux = 99;
        r.Qu = 7;
        r.BeamLength = 20;
        r.Mux = 11;
        r.Muy = 22;
        r.SaveToFile(Dir / "new.qbx");
        std::vector<uint8_t> b = ReadBytes(Dir / "new.qbx");
        std::memcpy(&b[52], version, 4);
        if (!withMoments) b.erase(b.begin() + 236, b.begin() + 256);
        if (!withLoad) b.erase(b.begin() + 160, b.begin() + 180);
        WriteBytes(Dir / "old.qbx", b);
        return Dir / "old.qbx";
    };
    {
        // A 0.91 file lacks the load items, so Qu and BeamLength keep 3 and 8 while the moments
        // are read.
        TGBData r;
        r.LoadFromFile(writeOld("0.91", false, true));
        EXPECT_EQ(r.Vux, 99);
        EXPECT_EQ(r.Qu, 3); // unchanged
        EXPECT_EQ(r.BeamLength, 8);
        EXPECT_EQ(r.Mux, 11);
        EXPECT_EQ(r.Muy, 22);
    }
    {
        TGBData r;
        r.Mux = 5;
        r.LoadFromFile(writeOld("0.90", false, false));
        EXPECT_EQ(r.Vux, 99);
        EXPECT_EQ(r.Qu, 3);
        EXPECT_EQ(r.Mux, 5);
        EXPECT_EQ(r.Muy, 0);
    }
    // Versions above 0.92, and texts that are no version, are refused. Vux then stays at 15, not
    // the file's 99, since a refused load changes nothing.
    for (const char* newer : {"0.93", "1.00", "9.92", "abcd", "0,92"}) {
        TGBData r;
        // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the type.
        EXPECT_THROW(
            {
                try {
                    r.LoadFromFile(writeOld(newer, true, true));
                } catch (const EFormatError& e) {
                    EXPECT_STREQ(e.what(), "Wrong file format");
                    throw;
                }
            },
            EFormatError)
            << newer;
        EXPECT_EQ(r.Vux, 15);
    }
}

// The version text is read without the process locale: under a decimal
// comma (which the window toolkit sets from the user's environment) a "0.92"
// file still reads as version 0.92, with the downward load it holds.
TEST_F(ProjectFileTest, VersionTextIgnoresTheProcessLocale) {
    // Qu is preset to 3, so reading 7 proves the file was taken as version 0.92, which holds the
    // load items.
    TGBData r;
    r.BeamWidth = 30;
    r.Qu = 7;
    r.Muy = 11;
    r.SaveToFile(Dir / "a.qbx");
    const TProcessLocaleGuard german("de_DE.UTF-8");
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    TGBData loaded;
    loaded.Qu = 3;
    ASSERT_NO_THROW(loaded.LoadFromFile(Dir / "a.qbx"));
    EXPECT_EQ(loaded.BeamWidth, 30);
    EXPECT_EQ(loaded.Qu, 7);
    EXPECT_EQ(loaded.Muy, 11);
}

// Loading reads a text only up to a zero byte but still skips its full count. JobNumber, which
// follows, is read from the right place.
TEST_F(ProjectFileTest, HeaderAndTextDetails) {
    TGBData r;
    r.ProjectName = "Beam";
    r.SaveToFile(Dir / "a.qbx");
    std::vector<uint8_t> b = ReadBytes(Dir / "a.qbx");
    // Bytes after the signature text need not be zero.
    b[40] = 'Z';
    b[60] = 7;
    // "Beam" becomes "Be\0m": the text ends at the zero byte.
    const size_t text = 64 + 2 + 8 + 2; // ProjectName's bytes
    ASSERT_EQ(b[text], 'B');
    b[text + 2] = 0;
    WriteBytes(Dir / "b.qbx", b);
    TGBData loaded;
    loaded.LoadFromFile(Dir / "b.qbx");
    EXPECT_EQ(loaded.ProjectName, "Be");
    EXPECT_EQ(loaded.JobNumber, "");
}

// What a damaged file may not do: change anything of the record.
TEST_F(ProjectFileTest, DamagedFilesAreRefusedAndLeaveTheRecordAlone) {
    const TGBData original = Sample();
    original.SaveToFile(Dir / "good.qbx");
    const std::vector<uint8_t> good = ReadBytes(Dir / "good.qbx");
    // The layout here is the organization text and an eight-byte picture count at pictureAt, then
    // the logo bytes. Each later text is a two-byte count plus its bytes, then an eight-byte date,
    // then the units and rebar standard bytes.
    const size_t pictureAt = 64 + 2 + Utf8ToCp1252(original.Organization)->size();
    const size_t logoSize = original.Logo->Data().size();
    const size_t afterLogo = pictureAt + 8 + logoSize;
    const size_t unitsAt = afterLogo + 2 + 15 + 2 + 8 + 2 + 11 + 8; // three texts and the date

    struct Damage {
        const char* What;
        std::function<void(std::vector<uint8_t>&)> Apply;
        const char* Message;
    };
    // Every case expects "Wrong file format" except the broken logo, which must fail with some
    // other message. Setting 0x00, 0x01 makes the count 256, low byte first. Dropping Muy's ten
    // bytes leaves a 0.92 file short.
    const Damage cases[] = {
        {"foreign signature", [](auto& b) { b[5] = 'x'; }, "Wrong file format"},
        {"signature length", [](auto& b) { b[0] = 23; }, "Wrong file format"},
        {"short header", [](auto& b) { b.resize(40); }, "Wrong file format"},
        {"empty file", [](auto& b) { b.clear(); }, "Wrong file format"},
        {"ends inside the last float", [](auto& b) { b.pop_back(); }, "Wrong file format"},
        {"ends before Muy", [](auto& b) { b.resize(b.size() - 10); }, "Wrong file format"},
        {"text count above 255",
         [](auto& b) {
             b[64] = 0x00;
             b[65] = 0x01;
         },
         "Wrong file format"},
        {"picture count beyond the file", [pictureAt](auto& b) { b[pictureAt + 4] = 0x7F; },
         "Wrong file format"},
        {"units byte 2", [unitsAt](auto& b) { b[unitsAt] = 2; }, "Wrong file format"},
        {"rebar standard 6", [unitsAt](auto& b) { b[unitsAt + 1] = 6; }, "Wrong file format"},
        {"damaged logo", [pictureAt](auto& b) { b[pictureAt + 8] = 0x00; }, nullptr},
    };
    ASSERT_EQ(good[unitsAt], 1);
    ASSERT_EQ(good[unitsAt + 1], rsAustralia);
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.What);
        std::vector<uint8_t> b = good;
        d.Apply(b);
        WriteBytes(Dir / "bad.qbx", b);
        TGBData r;
        r.ProjectName = "untouched";
        // ProjectName is set so that a load writing even defaults would show up against the copy.
        const TGBData before = r;
        try {
            r.LoadFromFile(Dir / "bad.qbx");
            ADD_FAILURE() << "accepted";
        } catch (const EGBError& e) {
            if (d.Message)
                EXPECT_STREQ(e.what(), d.Message);
            else
                EXPECT_NE(std::string(e.what()), "Wrong file format");
        }
        // The inputs must equal the copy, so items may be assigned only once the whole file has
        // been accepted.
        EXPECT_TRUE(Inputs(r) == Inputs(before));
    }
}

// Eight 0xFF bytes at 66, the picture count of a default file, make it -1. Loading must then clear
// the logo the record held.
TEST_F(ProjectFileTest, PictureCountOfZeroOrBelowMeansNoLogo) {
    TGBData r;
    r.SaveToFile(Dir / "a.qbx");
    std::vector<uint8_t> b = ReadBytes(Dir / "a.qbx");
    std::memset(&b[66], 0xFF, 8); // -1
    WriteBytes(Dir / "a.qbx", b);
    TGBData loaded;
    loaded.Logo = TJpegImage::FromBytes(MakeJpeg(4, 4, 0, 0, 0));
    loaded.LoadFromFile(Dir / "a.qbx");
    EXPECT_FALSE(loaded.Logo);
}

// What is no regular file is refused with a message that says what it is,
// never read (a device could be read for ever) and never crashes.
TEST_F(ProjectFileTest, MissingFilesFoldersAndDevicesAreFileErrors) {
    // Each message must contain the path and what the path is. BeamWidth 31 shows the record is
    // unchanged.
    TGBData r;
    r.BeamWidth = 31;
    const struct {
        std::filesystem::path File;
        const char* Says;
    } cases[] = {
        {Dir / "none.qbx", "No such file"},
        {Dir.Path(), "It is a folder"},
        {"/dev/zero", "It is a device"},
        {"/dev/null", "It is a device"},
    };
    for (const auto& c : cases) {
        try {
            r.LoadFromFile(c.File);
            ADD_FAILURE() << c.File;
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.File.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
        EXPECT_EQ(r.BeamWidth, 31);
    }
    EXPECT_THROW(r.SaveToFile(Dir / "no-such-folder" / "a.qbx"), EFileError);
}

// A project whose logo cannot be decoded names the file and says it is the
// logo that could not be read.
TEST_F(ProjectFileTest, UnreadableLogoNamesTheProjectAndItsLogo) {
    // The first 16 bytes of the embedded JPEG are overwritten, found by searching for the logo's
    // bytes. rfind at 0 checks that the message begins with the project path.
    TGBData withLogo;
    withLogo.Logo = TJpegImage::FromBytes(MakeJpeg(8, 8, 10, 20, 30));
    withLogo.SaveToFile(Dir / "logo.qbx");
    std::vector<uint8_t> bytes = ReadBytes(Dir / "logo.qbx");
    const std::vector<uint8_t>& jpeg = withLogo.Logo->Data();
    const auto at = std::search(bytes.begin(), bytes.end(), jpeg.begin(), jpeg.end());
    ASSERT_NE(at, bytes.end());
    std::fill(at, at + 16, uint8_t('X')); // no JPEG signature any more
    WriteBytes(Dir / "logo.qbx", bytes);

    TGBData r;
    try {
        r.LoadFromFile(Dir / "logo.qbx");
        FAIL();
    } catch (const EFormatError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("The logo of the project \"" + (Dir / "logo.qbx").string() +
                                    "\" could not be read",
                                0),
                  0u)
            << message;
    }
    EXPECT_FALSE(r.Logo);
}

// A 256-byte job number is one past the 255 a text holds, and Ω has no Windows-1252 byte. Each is
// refused naming the field, and the old file stays intact with nothing beside it.
TEST_F(ProjectFileTest, SaveRefusesTextsAFileCannotHoldAndKeepsTheOldFile) {
    TGBData r;
    r.SaveToFile(Dir / "a.qbx");
    const std::vector<uint8_t> before = ReadBytes(Dir / "a.qbx");

    TGBData longText;
    longText.JobNumber = std::string(256, 'x');
    try {
        longText.SaveToFile(Dir / "a.qbx");
        ADD_FAILURE() << "saved";
    } catch (const EGBError& e) {
        EXPECT_NE(std::string(e.what()).find("job number"), std::string::npos) << e.what();
    }
    TGBData foreign;
    foreign.DesignedBy = "Ωmega";
    try {
        foreign.SaveToFile(Dir / "a.qbx");
        ADD_FAILURE() << "saved";
    } catch (const EGBError& e) {
        EXPECT_NE(std::string(e.what()).find("designer"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(Dir / "a.qbx"), before);
    // No temporary files are left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);

    // 255 bytes in Windows-1252 (each "é" is one byte there, two in UTF-8) fit.
    TGBData edge;
    edge.Organization = std::string(253, 'a') + "éé";
    EXPECT_NO_THROW(edge.SaveToFile(Dir / "a.qbx"));
    TGBData back;
    back.LoadFromFile(Dir / "a.qbx");
    EXPECT_EQ(back.Organization, edge.Organization);
}

// --- Logo ----------------------------------------------------------------------------

TEST_F(ProjectFileTest, LogoKeepsItsBytesAndDecodesToPixels) {
    // A logo loaded from a file keeps its exact bytes and decodes to the encoded colour within 3
    // per channel.
    const std::vector<uint8_t> jpeg = MakeJpeg(16, 8, 250, 130, 20);
    WriteBytes(Dir / "logo.jpg", jpeg);
    TGBData r;
    r.LoadLogoFromFile(Dir / "logo.jpg");
    ASSERT_TRUE(r.Logo);
    EXPECT_EQ(r.Logo->Data(), jpeg);
    EXPECT_EQ(r.Logo->Width(), 16);
    EXPECT_EQ(r.Logo->Height(), 8);
    const std::vector<uint8_t> rgb = r.Logo->DecodeRGB();
    ASSERT_EQ(rgb.size(), 16u * 8 * 3);
    EXPECT_NEAR(rgb[0], 250, 3);
    EXPECT_NEAR(rgb[1], 130, 3);
    EXPECT_NEAR(rgb[2], 20, 3);

    // Data that are no JPEG are refused with the decoder's message; the logo stays.
    WriteBytes(Dir / "text.jpg", Bytes({'h', 'e', 'l', 'l', 'o'}));
    // Failed logo loads, whether the data are not a JPEG or the file is missing, keep the earlier
    // logo.
    EXPECT_THROW(r.LoadLogoFromFile(Dir / "text.jpg"), EJpegError);
    EXPECT_THROW(r.LoadLogoFromFile(Dir / "missing.jpg"), EFileError);
    ASSERT_TRUE(r.Logo);
    EXPECT_EQ(r.Logo->Data(), jpeg);

    r.SetLogo(nullptr);
    EXPECT_FALSE(r.Logo);
    const TJpegImage other = TJpegImage::FromBytes(MakeJpeg(2, 2, 0, 0, 0));
    r.SetLogo(&other);
    ASSERT_TRUE(r.Logo);
    EXPECT_EQ(r.Logo->Width(), 2);

    // A truncated JPEG: the decoder may recover or refuse, never crash.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    // Either outcome passes: a return, or an EJpegError that is swallowed. Any other exception
    // fails the test.
    try {
        (void)TJpegImage::FromBytes(cut);
    } catch (const EJpegError&) {
    }
}

} // namespace
