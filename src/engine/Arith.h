// Guarded arithmetic for the design run. A division by zero (0/0 included),
// the square root of a negative number, an overflow or a value that is not a
// number ends the run: the helpers throw TArithFault with the kind of fault,
// and the run records it with the field it was computing (At).
#pragma once

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/GBClasses.h"

namespace gbarith {

struct TArithFault {
    TFaultKind Kind;
};

[[noreturn]] inline void Fault(TFaultKind kind) {
    throw TArithFault{kind};
}

// The overflow flag of the floating-point unit. The design values are x87
// extended-precision numbers, so on x86 it is the x87 status word's (cheap
// to clear, unlike the whole environment).
#if defined(__x86_64__) || defined(__i386__)
inline void ClearOverflow() {
    __asm__ volatile("fnclex");
}
inline bool Overflowed() {
    unsigned short status = 0;
    __asm__ volatile("fnstsw %0" : "=am"(status));
    return (status & 0x08) != 0; // OE
}
#else
inline void ClearOverflow() {
    std::feclearexcept(FE_OVERFLOW);
}
inline bool Overflowed() {
    return std::fetestexcept(FE_OVERFLOW) != 0;
}
#endif

// The value itself when it is a finite number; a fault otherwise. A value
// that is not a number after an operation overflowed (infinity times zero,
// say) is that overflow: the run clears the flag when it starts, so the flag
// tells.
inline long double Checked(long double v) {
    if (std::isnan(v)) Fault(Overflowed() ? TFaultKind::Overflow : TFaultKind::NotANumber);
    if (std::isinf(v)) Fault(TFaultKind::Overflow);
    return v;
}

inline long double Div(long double a, long double b) {
    Checked(a);
    Checked(b);
    if (b == 0.0L) Fault(TFaultKind::DivisionByZero);
    return Checked(a / b);
}

inline long double Sqrt(long double x) {
    Checked(x);
    if (x < 0.0L) Fault(TFaultKind::NegativeSquareRoot);
    return std::sqrt(x);
}

// Equality with the relative tolerance used for the few tie-sensitive tests
// of the interaction diagram: max(1e-16 * smaller magnitude, 1e-16).
inline bool SameValue(long double a, long double b) {
    const long double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16L, 1e-16L);
    return a > b ? (a - b) <= eps : (b - a) <= eps;
}

// Where the run is: the record field being computed, named as the command-
// line tool names it. Interaction fields carry their record ("InteractionX.")
// and, for a point, its number. Set before each field; read only at a fault.
struct TRunSite {
    const char* Record = nullptr; // "InteractionX" or "InteractionY"; nullptr for the run
    int Point = -1;               // 0..10 for a field of a point
    const char* Field = "";

    std::string Name() const;
};

inline thread_local TRunSite RunSite;

// The run now computes `field` (of the design record, or of the interaction
// record in work).
inline void At(const char* field) {
    RunSite.Point = -1;
    RunSite.Field = field;
}
// The run now computes `field` of point `point` of the interaction record.
inline void AtPoint(int point, const char* field) {
    RunSite.Point = point;
    RunSite.Field = field;
}

inline std::string TRunSite::Name() const {
    std::string name;
    if (Record) name = std::string(Record) + ".";
    if (Point >= 0) name += "Points[" + std::to_string(Point) + "].";
    return name + Field;
}

} // namespace gbarith
