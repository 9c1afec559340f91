#include "engine/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <jpeglib.h>
// jerror.h needs the types of jpeglib.h.
#include <jerror.h>

#include "engine/FileBytes.h"

namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the
// decoding function with a message for the user, which then destroys the
// decoder (that is safe in any state). The progress monitor, which refuses
// pictures with too many scans, sits in the same structure so that it can
// leave the same way.
struct TDecoderGuard {
    jpeg_error_mgr Base; // first: libjpeg sees cinfo->err as this
    jpeg_progress_mgr Progress;
    int ScansCounted;    // scans whose blocks are in ScanBlocks
    uint64_t ScanBlocks; // 8 x 8 blocks of all scans so far
    std::jmp_buf Jump;
    char Message[256];
};

static_assert(sizeof TDecoderGuard::Message >= JMSG_LENGTH_MAX);

[[noreturn]] void Leave(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<TDecoderGuard*>(cinfo->err)->Jump, 1);
}

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* guard = reinterpret_cast<TDecoderGuard*>(cinfo->err);
    const int code = cinfo->err->msg_code;
    // A coefficient buffer beyond MaxDecoderMemory makes libjpeg turn to a
    // temporary file, which libjpeg-turbo's memory manager does not offer.
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
        std::snprintf(guard->Message, sizeof guard->Message, "Not enough memory for the picture");
    else
        (*cinfo->err->format_message)(cinfo, guard->Message);
    Leave(cinfo);
}

// Warnings (for example corrupt data the decoder can skip) are not errors,
// and nothing is written to the terminal.
extern "C" void OnJpegMessage(j_common_ptr) {}

// Called by libjpeg before it reads on, so also right after the marker of
// each new scan, before the decoder passes over the frame for that scan.
extern "C" void OnJpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* guard = reinterpret_cast<TDecoderGuard*>(cinfo->err);
    if (d->input_scan_number == guard->ScansCounted) return;
    guard->ScansCounted = d->input_scan_number;
    if (d->input_scan_number > TJpegImage::MaxScans) {
        std::snprintf(guard->Message, sizeof guard->Message,
                      "The picture has too many scans (more than %d)", TJpegImage::MaxScans);
        Leave(cinfo);
    }
    for (int i = 0; i < d->comps_in_scan; ++i) {
        const jpeg_component_info* c = d->cur_comp_info[i];
        guard->ScanBlocks += uint64_t(c->width_in_blocks) * c->height_in_blocks;
    }
    if (guard->ScanBlocks > TJpegImage::MaxScanBlocks) {
        std::snprintf(guard->Message, sizeof guard->Message,
                      "The picture has too many scans for its size");
        Leave(cinfo);
    }
}

enum class TDecodeMode { Validate, Pixels };

// Decodes the whole picture. Validate mode decodes at 1/8 scale: every byte of
// the data is still read and checked, but the inverse DCT and the colour
// conversion, most of the work for a large baseline picture, make one pixel
// per 8 x 8 block. Pixels mode writes the full-size RGB rows to `pixels`. Either
// way `width` and `height` get the full size. Returns an empty string on
// success, else the message for the user. The buffers belong to the caller, so
// no object with a destructor lives in this frame between setjmp and a
// possible longjmp.
std::string Decode(const std::vector<uint8_t>& data, TDecodeMode mode, int& width, int& height,
                   std::vector<uint8_t>& pixels, std::vector<uint8_t>& row) {
    if (data.empty()) return "The picture is empty";
    jpeg_decompress_struct cinfo;
    TDecoderGuard guard;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&guard, 0, sizeof guard);
    cinfo.err = jpeg_std_error(&guard.Base);
    guard.Base.error_exit = OnJpegError;
    guard.Base.output_message = OnJpegMessage;
    guard.Progress.progress_monitor = OnJpegProgress;
    std::strcpy(guard.Message, "JPEG error");

    if (setjmp(guard.Jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return guard.Message;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg checks this when it sets up the whole-image coefficient buffer
    // (progressive and multi-scan pictures), against all it has taken so far.
    cinfo.mem->max_memory_to_use = long(TJpegImage::MaxDecoderMemory);
    cinfo.progress = &guard.Progress;
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);

    // The frame size is known from the header alone: refuse before the
    // decoder allocates anything for the frame. (libjpeg refuses a zero size.)
    const uint64_t area = uint64_t(cinfo.image_width) * uint64_t(cinfo.image_height);
    if (area > TJpegImage::MaxPixels) {
        std::snprintf(guard.Message, sizeof guard.Message,
                      "The picture is too large (%u x %u pixels, %.1f megapixels; at most %g "
                      "megapixels)",
                      unsigned(cinfo.image_width), unsigned(cinfo.image_height), double(area) / 1e6,
                      double(TJpegImage::MaxPixels) / 1e6);
        jpeg_destroy_decompress(&cinfo);
        return guard.Message;
    }
    // With arithmetic coding the decoder goes on decoding coefficients from
    // its adapted statistics after the data end, so a few kilobytes can keep
    // it busy for seconds per frame pass. Such pictures are rare and most
    // programs cannot read them either.
    if (cinfo.arith_code) {
        jpeg_destroy_decompress(&cinfo);
        return "The picture uses arithmetic coding, which this program cannot read; save it again "
               "as an ordinary JPEG";
    }

    cinfo.out_color_space = JCS_RGB;
    if (mode == TDecodeMode::Validate) {
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
    }
    // Reads all scans of a progressive picture, calling the progress monitor.
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.image_width);
    height = int(cinfo.image_height);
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
        return "Not enough memory for the picture";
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
    std::vector<uint8_t> bytes = ReadFileBytes(fileName, MaxFileBytes);
    try {
        return FromBytes(std::move(bytes));
    } catch (const EJpegError& e) {
        throw EJpegError("The picture \"" + fileName.string() +
                         "\" could not be read: " + e.what());
    }
}

std::vector<uint8_t> TJpegImage::DecodeRGB() const {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    DecodeChecked(Data_, TDecodeMode::Pixels, w, h, pixels);
    return pixels;
}
