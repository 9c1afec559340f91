/*
 * Finds the version record in a 64-bit little-endian ELF file by walking its section headers, and
 * wraps it for the rest of the program. ReadAt checks every read against the file size. The
 * section-name table is read once, and each section's name is looked up in it until the version
 * section turns up, whose first 24 bytes must open with the magic. GetFileVersion turns a missing
 * record into an exception, and ProgramVersion formats the running program's record.
 */
#include "project/FileVersion.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/FileBytes.h"
#include "project/PlatformServices.h"

namespace {

// Reads `size` bytes at `offset`; false when the file is shorter.
bool ReadAt(std::ifstream& in, uint64_t fileSize, uint64_t offset, void* out, uint64_t size) {
    // Compares size with the room left after offset instead of adding the two, so a huge offset or
    // size taken from the file cannot wrap around and pass.
    if (offset > fileSize || size > fileSize - offset) return false;
    in.seekg(std::streamoff(offset));
    in.read(static_cast<char*>(out), std::streamsize(size));
    return bool(in);
}

constexpr int SectionHeaderSize = 64;
constexpr uint64_t RecordSize = 24;

} // namespace

std::optional<TVersionRecord> ReadVersionRecord(const std::filesystem::path& file) {
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;

    uint8_t header[64];
    if (!ReadAt(in, fileSize, 0, header, sizeof header)) return std::nullopt;
    if (std::memcmp(header,
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        header[4] != 2 /* 64-bit */ || header[5] != 1 /* little-endian */)
        return std::nullopt;
    // ELF header fields: the file offset of the section header table, the size of one entry, the
    // number of entries, and the index of the section that holds the section names.
    const uint64_t sectionTable = ReadLittleEndian(header + 0x28, 8);
    const uint64_t entrySize = ReadLittleEndian(header + 0x3A, 2);
    const uint64_t sectionCount = ReadLittleEndian(header + 0x3C, 2);
    const uint64_t namesIndex = ReadLittleEndian(header + 0x3E, 2);
    if (entrySize != SectionHeaderSize || namesIndex >= sectionCount) return std::nullopt;

    auto sectionHeader = [&](uint64_t index, uint8_t* out) {
        return ReadAt(in, fileSize, sectionTable + index * SectionHeaderSize, out,
                      SectionHeaderSize);
    };
    uint8_t sh[SectionHeaderSize];
    if (!sectionHeader(namesIndex, sh)) return std::nullopt;
    const uint64_t namesOffset = ReadLittleEndian(sh + 0x18, 8);
    const uint64_t namesSize = ReadLittleEndian(sh + 0x20, 8);
    // Caps the name table at 1 MiB before allocating. The extra zero byte keeps every strcmp
    // inside the buffer even when the last name has no terminator.
    if (namesSize > (1u << 20)) return std::nullopt;
    std::vector<char> names(namesSize + 1, '\0');
    if (!ReadAt(in, fileSize, namesOffset, names.data(), namesSize)) return std::nullopt;

    for (uint64_t i = 0; i < sectionCount; ++i) {
        if (!sectionHeader(i, sh)) return std::nullopt;
        const uint64_t nameAt = ReadLittleEndian(sh, 4);
        // Offset 0 of a section header is the offset of its name in the name table. An
        // out-of-range offset just skips the section.
        if (nameAt >= namesSize || std::strcmp(names.data() + nameAt, VersionSectionName) != 0)
            continue;
        const uint64_t offset = ReadLittleEndian(sh + 0x18, 8);
        const uint64_t size = ReadLittleEndian(sh + 0x20, 8);
        uint8_t record[RecordSize];
        // The first section with that name decides. A short or unreadable record, or a wrong
        // magic, ends the search with nothing rather than trying later sections.
        if (size < RecordSize || !ReadAt(in, fileSize, offset, record, RecordSize))
            return std::nullopt;
        if (std::memcmp(record, VersionMagic, sizeof VersionMagic) != 0) return std::nullopt;
        TVersionRecord v;
        v.Major = uint16_t(ReadLittleEndian(record + 8, 2));
        v.Minor = uint16_t(ReadLittleEndian(record + 10, 2));
        v.Release = uint16_t(ReadLittleEndian(record + 12, 2));
        v.Build = uint16_t(ReadLittleEndian(record + 14, 2));
        v.Prerelease = (ReadLittleEndian(record + 16, 4) & 1u) != 0;
        return v;
    }
    return std::nullopt;
}

TFileVersion GetFileVersion(const QString& fileName) {
    const std::optional<TVersionRecord> r = ReadVersionRecord(fileName.toStdString());
    if (!r) throw EGBError("Can't get file version information for " + fileName.toStdString());
    return {r->Major, r->Minor, r->Release, r->Build, r->Prerelease};
}

QString ProgramVersion() {
    const TFileVersion v = GetFileVersion(Platform().ProgramFile());
    // Build and the pre-release flag are left out, so a record of 2, 1, 5, 40 reads 2.1.5.
    return QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Release);
}
