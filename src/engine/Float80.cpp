/*
 * Converts between long double and the 10-byte extended encoding by arithmetic alone.
 * EncodeFloat80 splits the magnitude with frexp and scales the mantissa to a 64-bit significand,
 * and DecodeFloat80 rebuilds the value with ldexp. The exponent field picks the special cases:
 * 0x7FFF for NaN and infinity, 0 for zero and denormals.
 */
#include "engine/Float80.h"

#include <cmath>

#include "engine/FileBytes.h"

namespace {
constexpr int Bias = 16383;
constexpr uint64_t LeadingBit = 1ull << 63;
} // namespace

TFloat80Bytes EncodeFloat80(long double value) {
    uint64_t significand = 0;
    uint16_t exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        significand = LeadingBit | (LeadingBit >> 1); // the default quiet NaN
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        significand = LeadingBit;
    } else if (value != 0.0L) {
        const long double magnitude = std::fabs(value);
        int e = 0;
        const long double m = std::frexp(magnitude, &e); // magnitude = m * 2^e, m in [0.5, 1)
        // frexp gives a mantissa in [0.5, 1), so the stored exponent is e - 1. For example, 1.0
        // gives m = 0.5 and e = 1, so biased is 16383 and the significand is 0.5 * 2^64 = 2^63,
        // just the leading bit.
        const int biased = e - 1 + Bias;
        if (biased >= 1) {
            exponent = static_cast<uint16_t>(biased);
            significand = static_cast<uint64_t>(std::ldexp(m, 64));
        } else {
            // Denormal: exponent field 0, value = significand * 2^(1 - Bias - 63).
            significand = static_cast<uint64_t>(std::ldexp(magnitude, Bias - 1 + 63));
        }
    }
    if (negative) exponent |= 0x8000;
    TFloat80Bytes out{};
    WriteLittleEndian(out.data(), significand, 8);
    WriteLittleEndian(out.data() + 8, exponent, 2);
    return out;
}

long double DecodeFloat80(const uint8_t* bytes) {
    const uint64_t significand = ReadLittleEndian(bytes, 8);
    const auto se = static_cast<uint16_t>(ReadLittleEndian(bytes + 8, 2));
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    long double value;
    if (exponent == 0x7FFF) {
        // Only a significand of exactly the leading bit is infinity; any other pattern here is
        // NaN.
        value = significand == LeadingBit ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(significand), 1 - Bias - 63);
    } else if ((significand & LeadingBit) == 0) {
        value = std::nanl("");
    } else {
        value = std::ldexp(static_cast<long double>(significand), exponent - Bias - 63);
    }
    // The sign is applied last, so an encoded negative zero decodes as -0.0.
    return negative ? -value : value;
}
