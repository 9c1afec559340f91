// The version record that the build embeds in every program file, in an ELF
// section of its own, and the reader that finds it in any file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <QString>

struct TVersionRecord {
    uint16_t Major = 0;
    uint16_t Minor = 0;
    uint16_t Release = 0;
    uint16_t Build = 0;
    bool Prerelease = false;
};

// Name of the section and the 8 bytes that open the record.
inline constexpr const char* VersionSectionName = ".zu_version";
inline constexpr char VersionMagic[8] = {'Z', 'U', 'V', 'E', 'R', 'S', '0', '1'};

// The record of a 64-bit little-endian ELF file; nothing when the file is no
// such file or has no record.
std::optional<TVersionRecord> ReadVersionRecord(const std::filesystem::path& file);

// Major, Minor, Release and Build of a program file, and its pre-release flag.
using TFileVersion = TVersionRecord;

// Reads the version record embedded in a program file; throws EGBError
// "Can't get file version information for " + the file name when there is none.
TFileVersion GetFileVersion(const QString& fileName);
// Major.Minor.Release of the running program.
QString ProgramVersion();
