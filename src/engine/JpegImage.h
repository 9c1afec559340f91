// A JPEG picture held as the exact bytes it was read from.
//
// The bytes are kept unchanged (project files store them as they are) and are
// decoded with libjpeg: once when the picture is made, to reject data that are
// no JPEG and to learn the size, and again on demand for the RGB pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Errors.h"

class TJpegImage {
public:
    // Largest picture accepted, in pixels: a logo is small, and a header that
    // claims more must not make us allocate gigabytes.
    static constexpr uint64_t MaxPixels = 64ull * 1024 * 1024;

    // Validates the bytes by decoding them completely; throws EJpegError with
    // the decoder's message when they are no readable JPEG.
    static TJpegImage FromBytes(std::vector<uint8_t> data);
    // Reads a whole file and validates it; throws EJpegError or EFileError.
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
