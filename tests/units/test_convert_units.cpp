/*
 * Checks the unit tables and the functions that read them: each unit kind's English and SI
 * captions, factor and decimal shift in Conversions, and the bounds, decimals and unit kind of
 * each tag in DefaultFieldFormats. It also checks how ConvertValue, UnitLabel and UnitDecimals
 * behave in English and in SI mode. SIUnits is a global flag that these functions read, so it is
 * state shared by every test. Each test sets it itself, and the fixture member is given SIUnits
 * and false.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "units/ConvertUnits.h"

namespace {

// Restores the English units after each test, whatever it switched to.
// English units after every test, whatever it switched to.
class ConvertUnitsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each TEST_F, so this member is constructed before
    // every test body and destroyed after it.
    TRestore<bool> EnglishUnits{SIUnits, false};
};

TEST_F(ConvertUnitsTest, UnitKindsCarryTheirCaptionsFactorsAndShifts) {
    struct Row {
        int Kind;
        const char* English;
        const char* SI;
        // The rows use L literals so that each factor is rounded to long double the same way as
        // the table's value; a plain double literal such as 0.3048 could differ in the low bits.
        long double Factor;
        // Shift is the change in decimals when a value is shown in SI: kind 1 (in to mm) has -1,
        // so one decimal in inches becomes whole mm, and kind 2 (ft to m) has 1, so two decimals
        // become three.
        int Shift;
    };
    const Row rows[] = {
        {0, "Unknown", "Unknown", 1.0L, 0}, {1, "in", "mm", 25.4L, -1},
        {2, "ft", "m", 0.3048L, 1},         {5, "psf", "kN/m^2", 0.04788L, 1},
        {6, "ksi", "MPa", 6.895L, 0},       {7, "kip", "kN", 4.448L, 0},
        {8, "kip/ft", "kN/m", 14.593L, 0},  {9, "ksi", "MPa", 6.895L, 0},
        {10, "psi", "MPa", 0.006895L, 2},   {13, "lb-ft", "kN-m", 0.0013558L, 1},
        {14, "kip-ft", "kN-m", 1.3558L, 0}, {15, "ton/ft^3", "kN/m^3", 314.1593L, 0},
        {17, "in^2", "mm^2", 645.16L, -1},  {18, "\"", "mm", 25.4L, -1},
        {19, "'", "m", 0.3048L, 1},         {22, "lb", "kN", 0.004448L, 1},
        {23, "lb", "kN", 0.004448L, 0},     {24, "in", "mm", 25.0L, 0},
    };
    for (const Row& r : rows) {
        // Adds the kind to any failure message, so the failing row can be found.
        SCOPED_TRACE(r.Kind);
        const TConversion& c = Conversions[r.Kind];
        EXPECT_STREQ(c.EnglishUnit, r.English);
        EXPECT_STREQ(c.SIUnit, r.SI);
        EXPECT_EQ(c.Factor, r.Factor); // the decimal constant exactly, in 80 bits
        EXPECT_EQ(c.SIDecimalShift, r.Shift);
    }
}

TEST_F(ConvertUnitsTest, FieldFormatsOfTheInputAndResultFields) {
    struct Row {
        int Tag;
        long double Min, Max;
        int Decimals;
        int Kind;
    };
    // Min and Max both 0 mark a field with no bounds. For example, tag 4 ranges from 8 to 72 with
    // one decimal in unit kind 1, which is inches.
    const Row rows[] = {
        {1, 0, 2000, 2, 7}, {2, 0, 4000, 2, 14}, {3, -1000, 1000, 2, 7}, {4, 8, 72, 1, 1},
        {5, 12, 72, 1, 1},  {6, 2.5L, 10, 2, 9}, {7, 40, 90, 2, 9},      {9, 2, 100, 0, 0},
        {16, 0, 100, 0, 0}, {17, 0, 0, 1, 1},    {18, 1.5L, 12, 1, 1},   {19, 0, 0, 2, 14},
        {20, 0, 0, 2, 14},  {43, 0, 0, 2, 7},    {44, 0, 0, 2, 0},       {45, 0, 0, 2, 14},
        {46, 0, 0, 2, 0},   {47, 0, 0, 2, 1},    {48, 0, 0, 2, 17},      {49, 0, 0, 2, 1},
        {50, 0, 40, 2, 8},  {51, 3, 40, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Tag);
        const TFieldFormat& f = DefaultFieldFormats[r.Tag];
        EXPECT_EQ(f.MinValue, r.Min);
        EXPECT_EQ(f.MaxValue, r.Max);
        EXPECT_EQ(f.Decimals, r.Decimals);
        EXPECT_EQ(f.UnitKind, r.Kind);
    }
    // Forces clamp at a lower bound of 0; unbounded fields have none at all.
    EXPECT_TRUE(DefaultFieldFormats[1].HasBounds());
    EXPECT_FALSE(DefaultFieldFormats[19].HasBounds());
    // The (void) cast throws away the looked-up value, so only the throw is tested; tags 0 and 52
    // lie outside the table.
    EXPECT_THROW((void)DefaultFieldFormats[0], std::out_of_range);
    EXPECT_THROW((void)DefaultFieldFormats[52], std::out_of_range);
}

TEST_F(ConvertUnitsTest, EnglishUnitsLeaveEveryValueUnchanged) {
    SIUnits = false;
    for (int kind = 0; kind < UnitKindCount; ++kind) {
        // With true the value is read back from the display, and with false it is shown; in
        // English mode both directions leave it as it is.
        EXPECT_EQ(ConvertValue(kind, true, 24.0L), 24.0L);
        EXPECT_EQ(ConvertValue(kind, false, -3.25L), -3.25L);
        EXPECT_EQ(UnitLabel(kind), Conversions[kind].EnglishUnit);
        EXPECT_EQ(UnitDecimals(kind, 2), 2);
    }
}

TEST_F(ConvertUnitsTest, SIConvertsBothWaysAndShiftsDecimals) {
    SIUnits = true;
    // Showing multiplies by the factor: 24 in gives 24 × 25.4 = 609.6 mm.
    EXPECT_EQ(ConvertValue(ukLength, false, 24.0L), 24.0L * 25.4L);
    // 24.0 in shows as 610 mm; read back it is 610 / 25.4 in.
    EXPECT_EQ(ConvertValue(ukLength, true, 610.0L), 610.0L / 25.4L);
    // 610 / 25.4 ≈ 24.015748, so a value rounded on display does not come back as the original
    // 24.0.
    EXPECT_NEAR(double(ConvertValue(ukLength, true, 610.0L)), 24.015748, 1e-6);
    // 12.5 ft × 0.3048 = 3.81 m; 4 ksi × 6.895 = 27.58 MPa.
    EXPECT_NEAR(double(ConvertValue(ukBeamLength, false, 12.5L)), 3.810, 1e-12);
    EXPECT_NEAR(double(ConvertValue(ukStrength, false, 4.0L)), 27.58, 1e-12);
    // ukNone has factor 1, so even in SI the value is unchanged.
    EXPECT_EQ(ConvertValue(ukNone, false, 7.0L), 7.0L);

    EXPECT_EQ(UnitLabel(ukForce), "kN");
    EXPECT_EQ(UnitLabel(ukMoment), "kN-m");
    EXPECT_EQ(UnitLabel(ukArea), "mm^2");
    EXPECT_EQ(UnitLabel(ukStress), "MPa");

    EXPECT_EQ(UnitDecimals(ukLength, 1), 0);     // inches with one decimal -> whole mm
    EXPECT_EQ(UnitDecimals(ukBeamLength, 2), 3); // feet -> metres with three decimals
    EXPECT_EQ(UnitDecimals(ukArea, 2), 1);       // in^2 -> mm^2 with one decimal
    // kip to kN has shift 0, so the two decimals stay.
    EXPECT_EQ(UnitDecimals(ukForce, 2), 2);
}

} // namespace
