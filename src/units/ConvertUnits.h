// Unit kinds, field formats and the conversion between English and SI units.
//
// The design record always holds US customary units; SI values exist only at
// the edge of the program (typed, shown, printed). Everything here is plain
// C++ so that the engine and the command-line tool can use it without Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One unit kind: its captions in both systems and the factor from English to SI.
struct TConversion {
    const char* EnglishUnit;
    const char* SIUnit;
    long double Factor;     // SI value = English value * Factor
    int32_t SIDecimalShift; // added to a field's decimals when SI units are shown
};

constexpr int UnitKindCount = 25;
extern const std::array<TConversion, UnitKindCount> Conversions;

// Frequently used unit kinds (index into Conversions).
enum UnitKinds : uint8_t {
    ukNone = 0,
    ukLength = 1,     // in / mm
    ukBeamLength = 2, // ft / m
    ukStress = 6,     // ksi / MPa (steel stresses of the capacity lines)
    ukForce = 7,      // kip / kN
    ukLineLoad = 8,   // kip/ft / kN/m
    ukStrength = 9,   // ksi / MPa (f'c and fy)
    ukMoment = 14,    // kip-ft / kN-m
    ukArea = 17,      // in^2 / mm^2
    ukDimension = 18, // inch mark / mm
};

// Format of one numeric field: bounds (English units), decimals and unit kind.
// Both bounds 0 means the field is unbounded.
struct TFieldFormat {
    long double MinValue;
    long double MaxValue;
    int32_t Decimals;
    uint8_t UnitKind;

    bool HasBounds() const { return MinValue != 0.0L || MaxValue != 0.0L; }
};

constexpr int FirstFieldTag = 1;
constexpr int LastFieldTag = 51;

// Field formats keyed by a field's tag, 1 to 51.
struct TFieldFormatTable {
    std::array<TFieldFormat, LastFieldTag> Items;

    static constexpr bool ValidTag(int tag) { return tag >= FirstFieldTag && tag <= LastFieldTag; }
    const TFieldFormat& operator[](int tag) const { return Items.at(tag - FirstFieldTag); }
    TFieldFormat& operator[](int tag) { return Items.at(tag - FirstFieldTag); }
};

extern const TFieldFormatTable DefaultFieldFormats;
// Working copy consulted at run time; refreshed by TGBData::SetUnitSystem.
extern TFieldFormatTable FieldFormats;

// True while SI units are shown. Set only by the main window, always to the
// design record's Units.
extern bool SIUnits;

// English -> SI (ToEnglish false) or SI -> English (ToEnglish true) when SI
// units are shown; the value unchanged otherwise.
long double ConvertValue(int Kind, bool ToEnglish, long double Value);

// Caption of a unit kind in the current unit system.
std::string UnitLabel(int Kind);

// Decimals of a field with the given English decimals in the current unit system.
int UnitDecimals(int Kind, int Decimals);
