// The 10-byte extended-precision encoding of project files.

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/Float80.h"
#include "engine/GBClasses.h"
#include "support/TestSupport.h"

namespace {

// Each value is encoded and compared byte for byte with its expected ten bytes, and those bytes
// are decoded back. The sign check matters for -0.0, because EXPECT_EQ treats -0 and +0 as equal.
TEST(Float80, KnownEncodings) {
    const struct {
        long double Value;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {24.0L, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x03, 0x40})},
        {1.0L, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {-2.0L, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
        {0.0L, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-0.0L, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {std::numeric_limits<long double>::denorm_min(), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {std::numeric_limits<long double>::max(),
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F})},
        {std::numeric_limits<long double>::infinity(),
         Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
    };
    for (const auto& c : cases) {
        const TFloat80Bytes enc = EncodeFloat80(c.Value);
        EXPECT_EQ(std::vector<uint8_t>(enc.begin(), enc.end()), c.Bytes) << double(c.Value);
        const long double back = DecodeFloat80(c.Bytes.data());
        EXPECT_EQ(back, c.Value);
        EXPECT_EQ(std::signbit(back), std::signbit(c.Value));
    }
    // A NaN compares unequal even to itself, so only NaN-ness is checked after the round trip.
    const TFloat80Bytes nan = EncodeFloat80(NaN);
    EXPECT_TRUE(std::isnan(DecodeFloat80(nan.data())));
    // An unnormal (exponent set, leading bit clear) is no number.
    EXPECT_TRUE(std::isnan(DecodeFloat80(Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}).data())));
}

// Random bit patterns in the canonical form the encoder writes, so decoding and then re-encoding
// must give back the same ten bytes.
TEST(Float80, RandomValuesRoundTripBitForBit) {
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 20000; ++i) {
        // Any canonical encoding: leading bit set for normal exponents.
        uint8_t b[10];
        uint64_t sig = rng();
        uint16_t se = uint16_t(rng());
        // Clearing bit 14 of an all-ones exponent lowers it below the maximum and keeps the sign
        // bit. No infinity or NaN pattern is produced.
        if ((se & 0x7FFF) == 0x7FFF) se &= 0xBFFF; // keep away from inf/NaN
        // A nonzero exponent needs the explicit leading significand bit set. A zero exponent needs
        // it clear, giving zero or a denormal. Any other pairing would not re-encode identically.
        if ((se & 0x7FFF) != 0)
            sig |= 1ull << 63;
        else
            sig &= ~(1ull << 63);
        // The significand fills the first eight bytes in host byte order, then the
        // sign-and-exponent word follows low byte first.
        std::memcpy(b, &sig, 8);
        b[8] = uint8_t(se);
        b[9] = uint8_t(se >> 8);
        const long double v = DecodeFloat80(b);
        const TFloat80Bytes again = EncodeFloat80(v);
        ASSERT_EQ(std::memcmp(again.data(), b, 10), 0) << i;
    }
}

} // namespace
