// Numbers as the program writes them: fixed-point with a given number of
// decimals and a limited number of significant digits. Plain C++, so that
// the windows, the report and the command-line tool write the same digits.
#pragma once

#include <string>

// Fixed-point text with `decimals` decimals and at most `precision`
// significant digits (exponent notation, "1.5E+12", when the integer part
// needs more); halves of the last shown digit round away from zero; no
// thousands separators. NaN is "N.A.", infinities "INF" and "-INF".
// `decimalSeparator` is UTF-8 (the locale's separator may be any character).
std::string FormatFixed(long double value, int decimals, const std::string& decimalSeparator,
                        int precision = 10);

// Text of a numeric field of the window: clamped to the field's bounds,
// converted to SI when SI units are shown, with the field's decimals; "N.A."
// for NaN. A tag outside 1 to 51 gives two decimals, no bounds and no
// conversion.
std::string FieldValueText(long double value, int tag, const std::string& decimalSeparator);
