// JPEG pictures for tests and benchmarks: real ones made by libjpeg, and
// hand-made ones whose headers and scan lists a decoder must refuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

// Frame markers.
inline constexpr uint8_t JpegBaseline = 0xC0;    // SOF0
inline constexpr uint8_t JpegProgressive = 0xC2; // SOF2
inline constexpr uint8_t JpegArithmetic = 0xC9;  // SOF9, sequential with arithmetic coding

// A picture of one colour made by libjpeg: baseline, or with its standard
// progressive script (10 scans).
TBytes MakeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive = false);

// A JPEG made by hand: a frame of `components` full-resolution components
// and `scans` scans over all of them, each followed by `dataBytes` zero
// bytes. See the definition for how the decoder reads them.
TBytes HandMadeJpeg(unsigned width, unsigned height, int components, uint8_t frameMarker, int scans,
                    size_t dataBytes);

// The number of scans of a picture.
int CountScans(const TBytes& jpeg);

// The picture with `count` more scans before its end marker, each a copy of
// the header of its last scan without any data.
TBytes WithEmptyScans(TBytes jpeg, int count);

// The picture with another frame size in its header (its data unchanged).
TBytes WithFrameSize(TBytes jpeg, unsigned width, unsigned height);
