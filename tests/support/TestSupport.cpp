#include "support/TestSupport.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "engine/FileBytes.h"
#include "engine/GBClasses.h"

TTempDir::TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zu-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path_ = pattern;
}

TTempDir::~TTempDir() {
    std::error_code ec;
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

std::vector<uint8_t> MakeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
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
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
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
    Saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, name))
        throw std::runtime_error(std::string("The locale ") + name +
                                 " is not installed (scripts/install-deps makes it).");
}

TProcessLocaleGuard::~TProcessLocaleGuard() {
    std::setlocale(LC_ALL, Saved.c_str());
}
