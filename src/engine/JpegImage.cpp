#include "JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the
// decoding function with the decoder's message.
struct TErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

// Warnings (for example corrupt data the decoder can skip) are not errors,
// and nothing is written to the terminal.
extern "C" void OnJpegMessage(j_common_ptr) {}

enum class TDecodeMode { Validate, Pixels };

// Decodes the whole picture. In Validate mode only the size is kept; in
// Pixels mode the RGB rows are written to `pixels`. Returns an empty string on
// success, else the decoder's message. The buffers belong to the caller, so
// no object with a destructor lives in this frame between setjmp and a
// possible longjmp.
std::string Decode(const std::vector<uint8_t>& data, TDecodeMode mode, int& width, int& height,
                   std::vector<uint8_t>& pixels, std::vector<uint8_t>& row) {
    if (data.empty()) return "Empty JPEG image";
    jpeg_decompress_struct cinfo;
    TErrorManager jerr;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&jerr.Base);
    jerr.Base.error_exit = OnJpegError;
    jerr.Base.output_message = OnJpegMessage;
    std::strcpy(jerr.Message, "JPEG error");

    if (setjmp(jerr.Jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return jerr.Message;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    const uint64_t area = uint64_t(cinfo.image_width) * uint64_t(cinfo.image_height);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || area > TJpegImage::MaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return "JPEG image is too large";
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    const size_t stride = size_t(cinfo.output_width) * 3;
    bool allocated = true;
    try {
        row.resize(stride);
        if (mode == TDecodeMode::Pixels) pixels.resize(stride * size_t(cinfo.output_height));
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        jpeg_destroy_decompress(&cinfo);
        return "Not enough memory for the JPEG image";
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        const size_t y = cinfo.output_scanline;
        JSAMPROW rowPtr = mode == TDecodeMode::Pixels ? pixels.data() + y * stride : row.data();
        jpeg_read_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return {};
}

void DecodeChecked(const std::vector<uint8_t>& data, TDecodeMode mode, int& width, int& height,
                   std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> row;
    std::string msg = Decode(data, mode, width, height, pixels, row);
    if (!msg.empty()) throw EJpegError(msg);
}

} // namespace

TJpegImage TJpegImage::FromBytes(std::vector<uint8_t> data) {
    TJpegImage img;
    std::vector<uint8_t> none;
    DecodeChecked(data, TDecodeMode::Validate, img.Width_, img.Height_, none);
    img.Data_ = std::move(data);
    return img;
}

TJpegImage TJpegImage::FromFile(const std::filesystem::path& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EFileError("Cannot open file \"" + fileName.string() + "\".");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) throw EFileError("Cannot read file \"" + fileName.string() + "\".");
    return FromBytes(std::move(bytes));
}

std::vector<uint8_t> TJpegImage::DecodeRGB() const {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    DecodeChecked(Data_, TDecodeMode::Pixels, w, h, pixels);
    return pixels;
}
