#include "support/JpegSamples.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

void Put16(TBytes& out, unsigned value) {
    out.insert(out.end(), {uint8_t(value >> 8), uint8_t(value)});
}

void PutSegment(TBytes& out, uint8_t marker, const TBytes& payload) {
    out.insert(out.end(), {0xFF, marker});
    Put16(out, unsigned(payload.size() + 2));
    out.insert(out.end(), payload.begin(), payload.end());
}

} // namespace

TBytes MakeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive) {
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
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = r;
        row[size_t(x) * 3 + 1] = g;
        row[size_t(x) * 3 + 2] = b;
    }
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

// A JPEG made by hand: a frame of `components` full-resolution components
// and `scans` scans over all of them, each followed by `dataBytes` zero bytes.
// In its Huffman tables the only code is a single 0 bit, meaning "no change"
// for a DC value and "end of block" for the AC ones, so zero bytes decode as
// grey blocks: 2 bits a block in a baseline scan, 1 in a progressive DC scan.
// With fewer bytes the decoder runs out of data, which it only warns about.
TBytes HandMadeJpeg(unsigned width, unsigned height, int components, uint8_t frameMarker, int scans,
                    size_t dataBytes) {
    const bool progressive = frameMarker == JpegProgressive;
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

TBytes WithFrameSize(TBytes jpeg, unsigned width, unsigned height) {
    size_t i = 2; // the segments up to the frame all carry their length
    while (i + 8 < jpeg.size() && jpeg[i + 1] != JpegBaseline && jpeg[i + 1] != JpegProgressive)
        i += 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    if (i + 8 >= jpeg.size()) return jpeg;
    jpeg[i + 5] = uint8_t(height >> 8);
    jpeg[i + 6] = uint8_t(height);
    jpeg[i + 7] = uint8_t(width >> 8);
    jpeg[i + 8] = uint8_t(width);
    return jpeg;
}
