#include "units/ConvertUnits.h"

const std::array<TConversion, UnitKindCount> Conversions = {{
    {"Unknown", "Unknown", 1.0L, 0},      // 0  counts, percentages
    {"in", "mm", 25.4L, -1},              // 1  section dimensions, spacings
    {"ft", "m", 0.3048L, 1},              // 2  beam length
    {"lb", "N", 4.448L, 0},               // 3
    {"pcf", "kN/m^3", 0.1572L, 0},        // 4
    {"psf", "kN/m^2", 0.04788L, 1},       // 5
    {"ksi", "MPa", 6.895L, 0},            // 6  steel stresses of the capacity lines
    {"kip", "kN", 4.448L, 0},             // 7  forces
    {"kip/ft", "kN/m", 14.593L, 0},       // 8  uniform load
    {"ksi", "MPa", 6.895L, 0},            // 9  f'c, fy
    {"psi", "MPa", 0.006895L, 2},         // 10
    {"lb/ft", "kN/m", 0.014593L, 0},      // 11
    {"ksf", "kN/m^2", 47.88L, 0},         // 12
    {"lb-ft", "kN-m", 0.0013558L, 1},     // 13
    {"kip-ft", "kN-m", 1.3558L, 0},       // 14 moments, torsion
    {"ton/ft^3", "kN/m^3", 314.1593L, 0}, // 15
    {"psi", "N/m^2", 47.88L, 0},          // 16
    {"in^2", "mm^2", 645.16L, -1},        // 17 steel areas
    {"\"", "mm", 25.4L, -1},              // 18 dimension texts of the section drawing
    {"'", "m", 0.3048L, 1},               // 19
    {"k", "kN", 4.448L, 0},               // 20
    {"k-ft", "kN-m", 1.3558L, 0},         // 21
    {"lb", "kN", 0.004448L, 1},           // 22
    {"lb", "kN", 0.004448L, 0},           // 23
    {"in", "mm", 25.0L, 0},               // 24
}};

namespace {

constexpr TFieldFormat Unused{0.0L, 0.0L, 2, ukNone};

constexpr TFieldFormatTable MakeDefaultFieldFormats() {
    TFieldFormatTable t{};
    for (auto& f : t.Items)
        f = Unused;
    auto set = [&t](int tag, long double lo, long double hi, int32_t dec, uint8_t kind) {
        t.Items[tag - FirstFieldTag] = TFieldFormat{lo, hi, dec, kind};
    };
    set(1, 0.0L, 2000.0L, 2, ukForce);     // factored shear Vux
    set(2, 0.0L, 4000.0L, 2, ukMoment);    // factored torsion Tu
    set(3, -1000.0L, 1000.0L, 2, ukForce); // factored axial load Pu
    set(4, 8.0L, 72.0L, 1, ukLength);      // beam width b
    set(5, 12.0L, 72.0L, 1, ukLength);     // beam depth h
    set(6, 2.5L, 10.0L, 2, ukStrength);    // f'c
    set(7, 40.0L, 90.0L, 2, ukStrength);   // fy
    set(9, 2.0L, 100.0L, 0, ukNone);       // top and bottom bar count
    set(16, 0.0L, 100.0L, 0, ukNone);      // total skin bars
    set(17, 0.0L, 0.0L, 1, ukLength);      // stirrup spacing
    set(18, 1.5L, 12.0L, 1, ukLength);     // clear cover
    set(19, 0.0L, 0.0L, 2, ukMoment);      // Mux
    set(20, 0.0L, 0.0L, 2, ukMoment);      // Muy
    set(43, 0.0L, 0.0L, 2, ukForce);       // result forces, axial capacities
    set(44, 0.0L, 0.0L, 2, ukNone);        // shear utilisation
    set(45, 0.0L, 0.0L, 2, ukMoment);      // torsion and moment capacities
    set(46, 0.0L, 0.0L, 2, ukNone);        // torsion and moment utilisations
    set(47, 0.0L, 0.0L, 2, ukLength);      // maximum stirrup spacing
    set(48, 0.0L, 0.0L, 2, ukArea);        // required torsional steel area
    set(49, 0.0L, 0.0L, 2, ukLength);      // skin and longitudinal bar spacings
    set(50, 0.0L, 40.0L, 2, ukLineLoad);   // uniform downward load Qu
    set(51, 3.0L, 40.0L, 2, ukBeamLength); // beam length L
    return t;
}

} // namespace

const TFieldFormatTable DefaultFieldFormats = MakeDefaultFieldFormats();
TFieldFormatTable FieldFormats = DefaultFieldFormats;
bool SIUnits = false;

long double ConvertValue(int Kind, bool ToEnglish, long double Value) {
    if (!SIUnits) return Value;
    const long double factor = Conversions.at(Kind).Factor;
    return ToEnglish ? Value / factor : Value * factor;
}

std::string UnitLabel(int Kind) {
    const TConversion& c = Conversions.at(Kind);
    return SIUnits ? c.SIUnit : c.EnglishUnit;
}

int UnitDecimals(int Kind, int Decimals) {
    return SIUnits ? Decimals + Conversions.at(Kind).SIDecimalShift : Decimals;
}
