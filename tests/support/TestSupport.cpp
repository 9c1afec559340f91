/*
 * Implements the shared test helpers: a temporary folder created with mkdtemp and removed
 * recursively, whole-file byte reads and writes, and guards that save a process-wide setting (the
 * example folder, the C locale) on construction and put it back on destruction.
 */
#include "support/TestSupport.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/FileBytes.h"
#include "engine/GBClasses.h"

TTempDir::TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zu-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern names the folder it created.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path_ = pattern;
}

TTempDir::~TTempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Path_, ec);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    return ReadFileBytes(file, UINT64_MAX);
}

std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(uint8_t(b));
    return v;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TExampleFolderGuard::TExampleFolderGuard(const std::filesystem::path& folder)
    : Saved(TGBData::ExampleFolder()) {
    TGBData::SetExampleFolder(folder);
}

TExampleFolderGuard::~TExampleFolderGuard() {
    TGBData::SetExampleFolder(Saved);
}

TProcessLocaleGuard::TProcessLocaleGuard(const char* name) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the next setlocale call can overwrite the string it returns; a
    // null result falls back to "C".
    Saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, name))
        throw std::runtime_error(std::string("The locale ") + name +
                                 " is not installed (scripts/install-deps makes it).");
}

TProcessLocaleGuard::~TProcessLocaleGuard() {
    std::setlocale(LC_ALL, Saved.c_str());
}
