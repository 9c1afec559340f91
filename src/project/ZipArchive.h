// Unpacking zip archives that come from the network: untrusted input.
#pragma once

#include <cstdint>
#include <filesystem>

// Largest total uncompressed size accepted.
inline constexpr uint64_t MaxUnpackedBytes = 1ull << 30; // 1 GiB

// Unpacks every entry of the archive into the target folder (created when
// missing). Refused with EPlatformError, before anything is written: an entry
// whose name is absolute or climbs out of the folder (".."), a symbolic link
// entry, an archive that claims more than MaxUnpackedBytes. An entry that
// turns out larger or smaller than it claimed stops the unpacking with an
// error, and its partial file is removed.
void UnpackZipArchive(const std::filesystem::path& archive, const std::filesystem::path& target);
