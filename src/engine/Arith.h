// Guarded arithmetic for the design run. A division by zero (0/0 included),
// the square root of a negative number, an overflow or a value that is not a
// number ends the run: the helpers throw TArithFault, which the run catches.
#pragma once

#include <algorithm>
#include <cmath>

namespace gbarith {

struct TArithFault {};

[[noreturn]] inline void Fault() {
    throw TArithFault{};
}

// The value itself when it is a finite number; a fault otherwise.
inline long double Checked(long double v) {
    if (!std::isfinite(v)) Fault();
    return v;
}

inline long double Div(long double a, long double b) {
    if (b == 0.0L || !std::isfinite(a) || !std::isfinite(b)) Fault();
    return Checked(a / b);
}

inline long double Sqrt(long double x) {
    if (!(x >= 0.0L) || !std::isfinite(x)) Fault();
    return std::sqrt(x);
}

// Equality with the relative tolerance used for the few tie-sensitive tests
// of the interaction diagram: max(1e-16 * smaller magnitude, 1e-16).
inline bool SameValue(long double a, long double b) {
    const long double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16L, 1e-16L);
    return a > b ? (a - b) <= eps : (b - a) <= eps;
}

} // namespace gbarith
