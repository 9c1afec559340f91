// A JPEG picture held as the exact bytes it was read from.
//
// The bytes are kept unchanged (project files store them as they are) and are
// decoded with libjpeg: once when the picture is made, to reject data that are
// no JPEG and to learn the size, and again on demand for the RGB pixels.
//
// The bytes come from project files, which may be damaged or made to do harm,
// so every decode is bounded in memory and in work: a header may claim a huge
// frame with a few bytes, and a progressive picture may repeat scans without
// end, each of them a new pass of the decoder over the whole frame. Whatever
// the bytes, a decode uses at most MaxDecoderMemory in the decoder plus the
// RGB pixels DecodeRGB returns (at most 3 * MaxPixels bytes), and its time is
// bounded by MaxScanBlocks and the size of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Errors.h"

class TJpegImage {
public:
    // Largest picture accepted, in pixels: 24 megapixels, a 6000 x 4000 camera
    // photo. A logo is far smaller; the RGB pixels of a picture this large
    // already take 72 MB.
    static constexpr uint64_t MaxPixels = 24'000'000;
    // Most scans accepted in one picture. A sequential picture has one scan,
    // or one per component; libjpeg's standard progressive script makes 10 for
    // a colour picture and 6 for a grey one.
    static constexpr int MaxScans = 32;
    // Most 8 x 8 blocks the decoder may go through, summed over all scans.
    // Each scan is a pass over the blocks of its components even when its
    // data are missing, so this bounds the time a small file can take: at
    // worst some 0.3 s, less than a real 24-megapixel progressive photo takes
    // anyway. That photo, with the standard script, needs 3 million.
    static constexpr uint64_t MaxScanBlocks = 10'000'000;
    // Memory the decoder itself may take, in bytes. A progressive (or
    // multi-scan) picture is decoded into a buffer of all its coefficients, 2
    // bytes for every sample of every component: 72 MB for a 24-megapixel
    // colour photo with the usual halved colour resolution, 96 MB for a
    // 16-megapixel one without. With the RGB pixels a whole decode stays below
    // 175 MB.
    static constexpr size_t MaxDecoderMemory = 100'000'000;
    // Largest picture file read, in bytes; the photo above takes some 10 MB.
    static constexpr uint64_t MaxFileBytes = 64ull * 1024 * 1024;

    // Validates the bytes by decoding them completely; throws EJpegError with
    // a message for the user when they are no readable JPEG or exceed the
    // limits above.
    static TJpegImage FromBytes(std::vector<uint8_t> data);
    // Reads a whole file and validates it; throws EJpegError (naming the
    // file) or EFileError.
    static TJpegImage FromFile(const std::filesystem::path& fileName);

    const std::vector<uint8_t>& Data() const { return Data_; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }

    // Pixels as rows of R, G, B bytes, Width() * Height() * 3 bytes in all.
    std::vector<uint8_t> DecodeRGB() const;

    bool operator==(const TJpegImage& other) const { return Data_ == other.Data_; }

private:
    TJpegImage() = default;
    std::vector<uint8_t> Data_;
    int Width_ = 0;
    int Height_ = 0;
};
