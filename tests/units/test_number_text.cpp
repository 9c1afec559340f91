// Fixed-point number text with a limited number of significant digits.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "units/NumberText.h"

TEST(NumberText, FixedPointWithLimitedSignificantDigits) {
    struct TCase {
        long double Value;
        int Decimals;
        int Precision;
        const char* Text;
    };
    const TCase cases[] = {
        {44.155L, 2, 10, "44.16"},          // the decimal text of the value decides
        {0.125L, 2, 10, "0.13"},            // halves round away from zero
        {-0.125L, 2, 10, "-0.13"},
        {-0.001L, 2, 10, "0.00"},           // no negative zero
        {2.5L, 0, 10, "3"},
        {1234567.891L, 2, 8, "1234567.90"}, // eight significant digits, then zeros
        {123456789.0L, 2, 8, "1.2345679E+8"},
        {99999999.96L, 2, 10, "99999999.96"},
        {9999999999.6L, 0, 10, "1E+10"},   // rounding carries into an eleventh digit
        {12345678901.0L, 2, 10, "1.23456789E+10"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatFixed(c.Value, c.Decimals, ".", c.Precision), c.Text)
            << double(c.Value);
    EXPECT_EQ(FormatFixed(1.5L, 1, "\u066B"), "1\u066B5"); // any separator, as UTF-8
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 2, "."), "N.A.");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::infinity(), 2, "."), "-INF");
}
