// Speed of loading logo pictures (TJpegImage::FromBytes): a real logo, and the
// hostile pictures that the decoder's limits must refuse quickly. The label of
// each benchmark says whether the picture was loaded or why it was refused.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include "engine/JpegImage.h"

namespace {

using TBytes = std::vector<uint8_t>;

void Put16(TBytes& out, unsigned value) {
    out.insert(out.end(), {uint8_t(value >> 8), uint8_t(value)});
}

void PutSegment(TBytes& out, uint8_t marker, const TBytes& payload) {
    out.insert(out.end(), {0xFF, marker});
    Put16(out, unsigned(payload.size() + 2));
    out.insert(out.end(), payload.begin(), payload.end());
}

// A hand-made JPEG of `components` full-resolution components with `scans`
// scans over all of them (progressive: DC scans), each followed by `dataBytes`
// zero bytes, which the single 1-bit Huffman codes decode as grey blocks.
TBytes HandMadeJpeg(unsigned width, unsigned height, int components, bool progressive, int scans,
                    size_t dataBytes) {
    TBytes out{0xFF, 0xD8};
    TBytes quant(65, 1);
    quant[0] = 0;
    PutSegment(out, 0xDB, quant);
    TBytes frame{8};
    Put16(frame, height);
    Put16(frame, width);
    frame.push_back(uint8_t(components));
    for (int c = 1; c <= components; ++c)
        frame.insert(frame.end(), {uint8_t(c), 0x11, 0});
    PutSegment(out, progressive ? 0xC2 : 0xC0, frame);
    TBytes huffman;
    for (uint8_t tableClass : {0x00, 0x10}) {
        huffman.insert(huffman.end(), {tableClass, 1});
        huffman.insert(huffman.end(), 16, 0);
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

// A real picture of colour bands made by libjpeg, baseline or with its
// standard progressive script (10 scans).
TBytes EncodedJpeg(int width, int height, bool progressive) {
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
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    TBytes row(size_t(width) * 3);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = uint8_t(i / 3 / 40 * 50 + i % 3 * 70);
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

// The picture claiming another frame size, with `count` data-less copies of
// its last scan header before the end marker: a small file whose every scan
// is a pass of the decoder over the whole frame.
TBytes WithEmptyScans(TBytes jpeg, unsigned width, unsigned height, int count) {
    size_t i = 2; // segments up to the first scan all carry their length
    while (jpeg[i + 1] != 0xC0 && jpeg[i + 1] != 0xC2)
        i += 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    jpeg[i + 5] = uint8_t(height >> 8);
    jpeg[i + 6] = uint8_t(height);
    jpeg[i + 7] = uint8_t(width >> 8);
    jpeg[i + 8] = uint8_t(width);
    size_t last = 0; // byte stuffing keeps FF DA out of the coded data
    for (i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    const size_t length = size_t(jpeg[last + 2]) << 8 | jpeg[last + 3];
    const TBytes header(jpeg.begin() + long(last), jpeg.begin() + long(last + 2 + length));
    jpeg.erase(jpeg.end() - 2, jpeg.end());
    for (int k = 0; k < count; ++k)
        jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

void BM_FromBytes(benchmark::State& state, const TBytes& bytes) {
    std::string outcome;
    for (auto _ : state) {
        try {
            const TJpegImage image = TJpegImage::FromBytes(bytes);
            benchmark::DoNotOptimize(image.Width());
            outcome = "loaded";
        } catch (const EJpegError& e) {
            outcome = e.what();
        }
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes: " + outcome);
}

// 6000 x 4000 grey: 375,000 blocks a scan; 2 bits a block in a baseline scan.
constexpr size_t GreyBlocks = 750 * 500;

BENCHMARK_CAPTURE(BM_FromBytes, BaselineLogo600x200, EncodedJpeg(600, 200, false))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, ProgressiveLogo600x200, EncodedJpeg(600, 200, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, GreyAtPixelLimit,
                  HandMadeJpeg(6000, 4000, 1, false, 1, GreyBlocks * 2 / 8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, Header8192x8192, HandMadeJpeg(8192, 8192, 3, true, 1, 16))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyScans8192x8192,
                  WithEmptyScans(EncodedJpeg(16, 16, true), 8192, 8192, 200))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyScans6000x4000,
                  WithEmptyScans(EncodedJpeg(16, 16, true), 6000, 4000, 300))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyDcScans6000x4000, HandMadeJpeg(6000, 4000, 1, true, 32, 0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, FullDcScans6000x4000,
                  HandMadeJpeg(6000, 4000, 1, true, 32, GreyBlocks / 8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, ColourCoefficients6000x4000,
                  HandMadeJpeg(6000, 4000, 3, true, 1, 0))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
