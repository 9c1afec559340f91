// Logo pictures: hostile headers and scan lists are refused with a message for
// the user, real logos load with their exact size and colour. The hostile
// pictures are made here byte by byte; how fast they are refused is measured
// in bench/bench_jpeg.cpp.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/JpegImage.h"
#include "support/TestSupport.h"

namespace {

using TBytes = std::vector<uint8_t>;

void Put16(TBytes& out, unsigned value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutSegment(TBytes& out, uint8_t marker, const TBytes& payload) {
    out.push_back(0xFF);
    out.push_back(marker);
    Put16(out, unsigned(payload.size() + 2));
    out.insert(out.end(), payload.begin(), payload.end());
}

constexpr uint8_t Baseline = 0xC0;    // SOF0
constexpr uint8_t Progressive = 0xC2; // SOF2
constexpr uint8_t Arithmetic = 0xC9;  // SOF9, sequential with arithmetic coding

// A JPEG made by hand: a frame of `components` full-resolution components
// and `scans` scans over all of them, each followed by `dataBytes` zero bytes.
// In its Huffman tables the only code is a single 0 bit, meaning "no change"
// for a DC value and "end of block" for the AC ones, so zero bytes decode as
// grey blocks: 2 bits a block in a baseline scan, 1 in a progressive DC scan.
// With fewer bytes the decoder runs out of data, which it only warns about.
TBytes HandMadeJpeg(unsigned width, unsigned height, int components, uint8_t frameMarker, int scans,
                    size_t dataBytes) {
    const bool progressive = frameMarker == Progressive;
    TBytes out{0xFF, 0xD8};
    TBytes quant(65, 1);
    quant[0] = 0; // 8-bit table 0
    PutSegment(out, 0xDB, quant);
    TBytes frame{8};
    Put16(frame, height);
    Put16(frame, width);
    frame.push_back(uint8_t(components));
    for (int c = 1; c <= components; ++c)
        frame.insert(frame.end(), {uint8_t(c), 0x11, 0});
    PutSegment(out, frameMarker, frame);
    TBytes huffman;
    for (uint8_t tableClass : {0x00, 0x10}) { // DC table 0, AC table 0
        huffman.push_back(tableClass);
        huffman.push_back(1); // one code of 1 bit
        huffman.insert(huffman.end(), 15, 0);
        huffman.push_back(0); // its symbol
    }
    PutSegment(out, 0xC4, huffman);
    TBytes scan{uint8_t(components)};
    for (int c = 1; c <= components; ++c)
        scan.insert(scan.end(), {uint8_t(c), 0x00});
    scan.insert(scan.end(), {0, uint8_t(progressive ? 0 : 63), 0});
    for (int s = 0; s < scans; ++s) {
        PutSegment(out, 0xDA, scan);
        out.insert(out.end(), dataBytes, 0);
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// A real progressive picture of one colour, made by libjpeg with its standard
// progressive script.
TBytes MakeProgressiveJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    TBytes row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), {r, g, b});
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    TBytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// Byte stuffing keeps FF DA out of the coded data: each one is a scan marker.
int CountScans(const TBytes& jpeg) {
    int n = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        n += jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA;
    return n;
}

// The picture with `count` more scans before its end marker: copies of the
// header of its last scan without any data. The decoder only warns about
// them, as about scans that repeat a step of the progression.
TBytes WithEmptyScans(TBytes jpeg, int count) {
    size_t last = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    const size_t length = size_t(jpeg[last + 2]) << 8 | jpeg[last + 3];
    const TBytes header(jpeg.begin() + long(last), jpeg.begin() + long(last + 2 + length));
    jpeg.erase(jpeg.end() - 2, jpeg.end()); // the end marker
    for (int i = 0; i < count; ++i)
        jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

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
    const TBytes logo = MakeProgressiveJpeg(600, 200, 20, 90, 200);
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
        {"8192 x 8192 progressive header", HandMadeJpeg(8192, 8192, 3, Progressive, 1, 16),
         "The picture is too large (8192 x 8192 pixels, 67.1 megapixels; at most 24 megapixels)"},
        {"8192 x 8192 baseline header", HandMadeJpeg(8192, 8192, 3, Baseline, 1, 16),
         "The picture is too large"},
        {"one row above the pixel limit",
         HandMadeJpeg(LimitWidth, LimitHeight + 1, 1, Baseline, 1, 0), "The picture is too large"},
        {"hundreds of empty scans", WithEmptyScans(logo, 300),
         "The picture has too many scans (more than 32)"},
        {"one scan above the scan limit",
         WithEmptyScans(logo, TJpegImage::MaxScans - logoScans + 1),
         "The picture has too many scans (more than 32)"},
        {"full-frame scans beyond the work limit",
         HandMadeJpeg(LimitWidth, LimitHeight, 1, Progressive, scansOverBudget, 0),
         "The picture has too many scans for its size"},
        {"coefficients beyond the memory limit",
         HandMadeJpeg(LimitWidth, LimitHeight, 3, Progressive, 1, 0),
         "Not enough memory for the picture"},
        {"arithmetic coding", HandMadeJpeg(600, 200, 3, Arithmetic, 1, 16), "arithmetic coding"},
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
    const TBytes progressive = MakeProgressiveJpeg(600, 200, 20, 90, 200);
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
         HandMadeJpeg(LimitWidth, LimitHeight, 1, Baseline, 1,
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
