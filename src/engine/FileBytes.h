// Bytes of files: reading a whole file, replacing a file safely, and the
// little-endian integers of the file formats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Errors.h"

// A file larger than the reader accepts.
class EFileTooLarge : public EFileError {
public:
    using EFileError::EFileError;
};

// The whole content of a regular file of at most maxBytes bytes. Throws
// EFileError with a message naming the file when it is missing, a folder, a
// device or unreadable, and EFileTooLarge when it holds more than maxBytes
// (read no further, so a device or a growing file cannot exhaust memory).
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& fileName, uint64_t maxBytes);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a failed write leaves any earlier file as it was. The
// permissions of a replaced file are kept. Throws EFileError.
void WriteFileAtomically(const std::filesystem::path& fileName, const std::vector<uint8_t>& bytes);

// The unsigned little-endian integer of `width` bytes (1 to 8) at p.
inline uint64_t ReadLittleEndian(const uint8_t* p, int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Writes the low `width` bytes of v at out, least significant first.
inline void WriteLittleEndian(uint8_t* out, uint64_t v, int width) {
    for (int i = 0; i < width; ++i)
        out[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Appends the low `width` bytes of v, least significant first.
inline void AppendLittleEndian(std::vector<uint8_t>& out, uint64_t v, int width) {
    out.resize(out.size() + size_t(width));
    WriteLittleEndian(out.data() + out.size() - size_t(width), v, width);
}
