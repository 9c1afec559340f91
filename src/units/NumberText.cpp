/*
 * Turns long double values into fixed-point text by working on decimal digits. ToDecimal takes the
 * 18 significant digits that printf gives in exponent form. TDecimal rounds them, halves going
 * away from zero. FormatFixed then writes each digit by its power of ten, or hands the value to
 * ExponentText when the integer part needs more significant digits than allowed. FieldValueText
 * first applies a field's bounds, unit conversion and decimals from FieldFormats, then calls
 * FormatFixed.
 */
#include "units/NumberText.h"

#include "units/ConvertUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A value as 18 significant decimal digits and the decimal exponent of the
// first one: what the 80-bit value holds, without the noise of its last bits.
struct TDecimal {
    bool Negative = false;
    std::vector<int> Digits; // most significant first
    int Exponent = 0;        // value = d1.d2d3... * 10^Exponent

    bool IsZero() const {
        return std::all_of(Digits.begin(), Digits.end(), [](int d) { return d == 0; });
    }

    // Keeps `keep` significant digits, a half of the first dropped digit
    // rounding away from zero.
    void Round(int keep) {
        // Nothing is dropped when keep covers all digits. A negative keep means the first digit
        // lies below half of the last kept place, so the value rounds to zero.
        if (keep >= int(Digits.size())) return;
        if (keep < 0) {
            Digits.assign(1, 0);
            return;
        }
        const bool up = Digits[size_t(keep)] >= 5;
        Digits.resize(size_t(keep));
        // The carry runs leftwards from the last kept digit. When every kept digit was 9, the
        // number gains a leading 1 and its exponent grows: 9.96 kept to two digits becomes 1.00
        // one power higher. With keep 0 the loop does nothing, and a dropped digit of 5 or more
        // gives a single 1 one place up.
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (++Digits[size_t(i)] < 10) break;
                Digits[size_t(i)] = 0;
            }
            if (i < 0) {
                Digits.insert(Digits.begin(), 1);
                ++Exponent;
            }
        }
        if (Digits.empty()) Digits.assign(1, 0);
    }
};

TDecimal ToDecimal(long double value) {
    char buf[64];
    // The %.17Le format prints one digit before the point and 17 after, hence 18 digits. The loop
    // skips the point, and atoi reads the exponent after the 'e'.
    std::snprintf(buf, sizeof buf, "%.17Le", value);
    TDecimal d;
    const char* p = buf;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.Digits.push_back(*p - '0');
    if (*p == 'e') d.Exponent = std::atoi(p + 1);
    return d;
}

std::string ExponentText(TDecimal d, const std::string& decimalSeparator, int precision) {
    d.Round(precision);
    // Trailing zeros of the mantissa are dropped, so 1.500000000E+12 is written as 1.5E+12.
    while (d.Digits.size() > 1 && d.Digits.back() == 0)
        d.Digits.pop_back();
    std::string s = d.Negative ? "-" : "";
    s += char('0' + d.Digits[0]);
    if (d.Digits.size() > 1) {
        s += decimalSeparator;
        for (size_t i = 1; i < d.Digits.size(); ++i)
            s += char('0' + d.Digits[i]);
    }
    s += d.Exponent < 0 ? "E-" : "E+";
    s += std::to_string(std::abs(d.Exponent));
    return s;
}

} // namespace

std::string FormatFixed(long double value, int decimals, const std::string& decimalSeparator,
                        int precision) {
    if (std::isnan(value)) return "N.A.";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::clamp(decimals, 0, 18);
    precision = std::clamp(precision, 1, 18);
    TDecimal d = ToDecimal(value);
    if (d.IsZero()) d.Exponent = 0;
    // This first test catches integer parts that are already too long. Rounding may carry into a
    // new leading digit, so the test is repeated: 9999999999.6 at precision 10 rounds to 1 with
    // exponent 10 and is written as "1E+10".
    if (d.Exponent + 1 > precision) return ExponentText(d, decimalSeparator, precision);
    // Keeps the digits down to the last decimal place, capped at precision. 0.005 with two
    // decimals keeps zero digits, rounds up to a 1 at exponent -2 and prints "0.01", while 0.004
    // prints "0.00".
    d.Round(std::min(precision, d.Exponent + 1 + decimals));
    if (d.Exponent + 1 > precision) return ExponentText(d, decimalSeparator, precision);

    auto digitAt = [&d](int power) { // the digit worth 10^power
        const int index = d.Exponent - power;
        return index >= 0 && index < int(d.Digits.size()) ? d.Digits[size_t(index)] : 0;
    };
    std::string s;
    // A value that rounded to zero loses its minus sign, so -0.001 with two decimals prints
    // "0.00".
    if (d.Negative && !d.IsZero()) s += '-';
    for (int power = std::max(d.Exponent, 0); power >= 0; --power)
        s += char('0' + digitAt(power));
    if (decimals > 0) {
        s += decimalSeparator;
        for (int power = -1; power >= -decimals; --power)
            s += char('0' + digitAt(power));
    }
    return s;
}

std::string FieldValueText(long double value, int tag, const std::string& decimalSeparator) {
    if (std::isnan(value)) return "N.A.";
    int decimals = 2;
    if (TFieldFormatTable::ValidTag(tag)) {
        const TFieldFormat& f = FieldFormats[tag];
        decimals = UnitDecimals(f.UnitKind, f.Decimals);
        // Bounds are applied in English units before conversion. With tag 4 as DefaultFieldFormats
        // sets it, 80 in is clamped to 72; with SI units shown that gives 1828.8 mm at 1 - 1 = 0
        // decimals, so "1829".
        if (f.HasBounds()) value = std::clamp(value, f.MinValue, f.MaxValue);
        value = ConvertValue(f.UnitKind, false, value);
    }
    return FormatFixed(value, decimals, decimalSeparator);
}
