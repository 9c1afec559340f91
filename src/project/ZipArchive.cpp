#include "project/ZipArchive.h"

#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <zip.h>

#include "project/PlatformServices.h"

namespace fs = std::filesystem;

namespace {

struct TZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct TZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void Refuse(const fs::path& archive, const std::string& why) {
    throw EPlatformError("The archive \"" + archive.string() + "\" cannot be unpacked: " + why);
}

// The entry's path below the target, or nothing when the name is unsafe:
// absolute, with a drive letter, or with a ".." component.
std::optional<fs::path> SafeRelativePath(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    if (name.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") rel /= part;
        start = end + 1;
    }
    return rel;
}

bool IsSymbolicLink(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK((attributes >> 16) & 0xFFFF);
}

// True when `inner` (which need not exist) lies inside `folder`, following
// any links that already exist on the way.
bool Inside(const fs::path& folder, const fs::path& inner) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path full = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == full.end() || *b != *f) return false;
    return true;
}

struct TEntry {
    zip_uint64_t Index;
    fs::path Relative;
    bool Directory;
    zip_uint64_t Size;
};

} // namespace

void UnpackZipArchive(const fs::path& archive, const fs::path& target) {
    int error = 0;
    std::unique_ptr<zip_t, TZipCloser> z(zip_open(archive.c_str(), ZIP_RDONLY, &error));
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const std::string msg = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        Refuse(archive, msg);
    }

    // Check every entry before writing anything.
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0) Refuse(archive, "its directory cannot be read");
    std::vector<TEntry> entries;
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            Refuse(archive, "an entry cannot be read");
        const std::string name = st.name;
        const std::optional<fs::path> rel = SafeRelativePath(name);
        if (!rel) Refuse(archive, "the entry \"" + name + "\" would be written outside the folder");
        if (IsSymbolicLink(z.get(), i)) Refuse(archive, "the entry \"" + name + "\" is a link");
        const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (size > MaxUnpackedBytes || total + size > MaxUnpackedBytes)
            Refuse(archive, "it is larger than 1 GiB unpacked");
        total += size;
        const bool directory = !name.empty() && (name.back() == '/' || name.back() == '\\');
        if (rel->empty() && !directory) Refuse(archive, "an entry has no name");
        entries.push_back({i, *rel, directory, size});
    }

    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) Refuse(archive, "the folder \"" + target.string() + "\" cannot be created");

    std::vector<char> buffer(64 * 1024);
    for (const TEntry& e : entries) {
        const fs::path out = target / e.Relative;
        if (!Inside(target, out))
            Refuse(archive, "the entry \"" + e.Relative.string() + "\" leads outside the folder");
        if (e.Directory) {
            fs::create_directories(out, ec);
            if (ec) Refuse(archive, "the folder \"" + out.string() + "\" cannot be created");
            continue;
        }
        fs::create_directories(out.parent_path(), ec);
        if (ec || !Inside(target, out.parent_path()))
            Refuse(archive, "the folder for \"" + e.Relative.string() + "\" cannot be created");
        std::unique_ptr<zip_file_t, TZipFileCloser> in(zip_fopen_index(z.get(), e.Index, 0));
        if (!in) Refuse(archive, "the entry \"" + e.Relative.string() + "\" cannot be read");
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        if (!file) Refuse(archive, "the file \"" + out.string() + "\" cannot be written");
        try {
            zip_uint64_t written = 0;
            for (;;) {
                const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
                if (n < 0) Refuse(archive, "the entry \"" + e.Relative.string() + "\" is damaged");
                if (n == 0) break;
                written += zip_uint64_t(n);
                if (written > e.Size) Refuse(archive, "an entry is larger than it claims");
                file.write(buffer.data(), n);
                if (!file) Refuse(archive, "the file \"" + out.string() + "\" cannot be written");
            }
            if (written < e.Size) Refuse(archive, "an entry is shorter than it claims");
        } catch (const EPlatformError&) {
            // No part of a damaged entry stays behind as if it were whole.
            file.close();
            fs::remove(out, ec);
            throw;
        }
    }
}
