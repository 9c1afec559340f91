#include "engine/Float80.h"

#include <cmath>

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
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(significand >> (8 * i));
    out[8] = static_cast<uint8_t>(exponent);
    out[9] = static_cast<uint8_t>(exponent >> 8);
    return out;
}

long double DecodeFloat80(const uint8_t* bytes) {
    uint64_t significand = 0;
    for (int i = 0; i < 8; ++i)
        significand |= uint64_t(bytes[i]) << (8 * i);
    const uint16_t se = uint16_t(bytes[8] | (bytes[9] << 8));
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    long double value;
    if (exponent == 0x7FFF) {
        value = significand == LeadingBit ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(significand), 1 - Bias - 63);
    } else if ((significand & LeadingBit) == 0) {
        value = std::nanl("");
    } else {
        value = std::ldexp(static_cast<long double>(significand), exponent - Bias - 63);
    }
    return negative ? -value : value;
}
