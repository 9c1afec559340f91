// The 10-byte x87 extended-precision encoding of project files: bytes 0-7 the
// 64-bit significand with its explicit leading bit, bytes 8-9 the sign (top
// bit) and the exponent biased by 16383, little-endian. Encoded by explicit
// arithmetic, so the file format does not depend on how this compiler lays
// out a long double in memory.
#pragma once

#include <array>
#include <cstdint>

using TFloat80Bytes = std::array<uint8_t, 10>;

TFloat80Bytes EncodeFloat80(long double value);
// Unnormal encodings (exponent set, leading bit clear), which the x87 itself
// refuses as operands, decode as NaN.
long double DecodeFloat80(const uint8_t* bytes);
