// Logo pictures: hostile headers and scan lists are refused with a message for
// the user, real logos load with their exact size and colour. The hostile
// pictures are made here byte by byte; how fast they are refused is measured
// in bench/bench_jpeg.cpp.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/JpegImage.h"
#include "support/JpegSamples.h"
#include "support/TestSupport.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The message the picture is refused with, or "" when it loads.
std::string Refusal(const TBytes& bytes) {
    try {
        (void)TJpegImage::FromBytes(bytes);
        return "";
    } catch (const EJpegError& e) {
        return e.what();
    }
}

// The largest frame at the pixel limit that is 6000 pixels wide.
constexpr unsigned LimitWidth = 6000;
constexpr unsigned LimitHeight = unsigned(TJpegImage::MaxPixels / LimitWidth);
static_assert(uint64_t(LimitWidth) * LimitHeight == TJpegImage::MaxPixels);

TEST(JpegImage, RefusesPicturesBeyondTheLimits) {
    const TBytes logo = MakeJpeg(600, 200, 20, 90, 200, true);
    const int logoScans = CountScans(logo);
    ASSERT_EQ(logoScans, 10); // libjpeg's standard script for a colour picture
    // Grey progressive DC scans over the largest frame, without data: each is
    // a pass over all its blocks.
    const uint64_t frameBlocks = uint64_t(LimitWidth / 8) * (LimitHeight / 8);
    const int scansOverBudget = int(TJpegImage::MaxScanBlocks / frameBlocks) + 1;
    ASSERT_LE(scansOverBudget, TJpegImage::MaxScans);

    struct TCase {
        const char* Name;
        TBytes Bytes;
        const char* Message; // part of it
    };
    const TCase cases[] = {
        {"8192 x 8192 progressive header", HandMadeJpeg(8192, 8192, 3, JpegProgressive, 1, 16),
         "The picture is too large (8192 x 8192 pixels, 67.1 megapixels; at most 24 megapixels)"},
        {"8192 x 8192 baseline header", HandMadeJpeg(8192, 8192, 3, JpegBaseline, 1, 16),
         "The picture is too large"},
        {"one row above the pixel limit",
         HandMadeJpeg(LimitWidth, LimitHeight + 1, 1, JpegBaseline, 1, 0),
         "The picture is too large"},
        {"hundreds of empty scans", WithEmptyScans(logo, 300),
         "The picture has too many scans (more than 32)"},
        {"one scan above the scan limit",
         WithEmptyScans(logo, TJpegImage::MaxScans - logoScans + 1),
         "The picture has too many scans (more than 32)"},
        {"full-frame scans beyond the work limit",
         HandMadeJpeg(LimitWidth, LimitHeight, 1, JpegProgressive, scansOverBudget, 0),
         "The picture has too many scans for its size"},
        {"coefficients beyond the memory limit",
         HandMadeJpeg(LimitWidth, LimitHeight, 3, JpegProgressive, 1, 0),
         "Not enough memory for the picture"},
        {"arithmetic coding", HandMadeJpeg(600, 200, 3, JpegArithmetic, 1, 16),
         "arithmetic coding"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "Not a JPEG file"},
        {"nothing", {}, "The picture is empty"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_LT(c.Bytes.size(), 8000u); // the harm is in the headers, not in the size
        EXPECT_NE(Refusal(c.Bytes).find(c.Message), std::string::npos)
            << "refusal: \"" << Refusal(c.Bytes) << "\"";
    }
}

TEST(JpegImage, LoadsRealLogosAndPicturesAtTheLimits) {
    const TBytes progressive = MakeJpeg(600, 200, 20, 90, 200, true);
    struct TColour {
        int R, G, B;
    };
    struct TCase {
        const char* Name;
        TBytes Bytes;
        int Width, Height;
        std::optional<TColour> Colour; // of every pixel, when checked
    };
    const TCase cases[] = {
        {"baseline logo", MakeJpeg(600, 200, 200, 30, 40), 600, 200, TColour{200, 30, 40}},
        {"progressive logo", progressive, 600, 200, TColour{20, 90, 200}},
        {"progressive logo at the scan limit",
         WithEmptyScans(progressive, TJpegImage::MaxScans - CountScans(progressive)), 600, 200,
         TColour{20, 90, 200}},
        {"grey picture at the pixel limit",
         HandMadeJpeg(LimitWidth, LimitHeight, 1, JpegBaseline, 1,
                      size_t(LimitWidth / 8) * (LimitHeight / 8) * 2 / 8),
         int(LimitWidth), int(LimitHeight), std::nullopt},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TJpegImage image = TJpegImage::FromBytes(c.Bytes);
        EXPECT_EQ(image.Width(), c.Width);
        EXPECT_EQ(image.Height(), c.Height);
        EXPECT_EQ(image.Data(), c.Bytes);

        WriteBytes(dir / "logo.jpg", c.Bytes);
        EXPECT_EQ(TJpegImage::FromFile(dir / "logo.jpg"), image);

        if (!c.Colour) continue;
        const TBytes rgb = image.DecodeRGB();
        ASSERT_EQ(rgb.size(), size_t(c.Width) * size_t(c.Height) * 3);
        int worst = 0; // largest difference of a channel from the colour encoded
        for (size_t i = 0; i < rgb.size(); i += 3) {
            worst =
                std::max({worst, std::abs(rgb[i] - c.Colour->R), std::abs(rgb[i + 1] - c.Colour->G),
                          std::abs(rgb[i + 2] - c.Colour->B)});
        }
        EXPECT_LE(worst, 2); // rounding in the colour conversions
    }
    EXPECT_THROW((void)TJpegImage::FromFile(dir / "missing.jpg"), EFileError);
}

} // namespace
