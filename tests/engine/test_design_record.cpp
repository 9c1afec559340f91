// The design record's defaults and helpers, and the bar catalogues.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "support/TestSupport.h"
#include "units/ConvertUnits.h"

namespace {

// Every test starts without an example folder and leaves none behind.
class DesignRecordTest : public ::testing::Test {
protected:
    // The guard is a fixture member, so it lives for the whole test. Tests that point the lookup
    // at their own folder create a second guard in the body, and that guard ends before this one
    // does.
    TExampleFolderGuard BuiltInDefaults;
};

// Used both by the fresh-record test and by tests whose example file is missing or ignored. The
// header text stays empty, there is no logo, and the design date is the current day count.
void ExpectBuiltInDefaults(const TGBData& r) {
    EXPECT_EQ(r.Vux, 15);
    EXPECT_EQ(r.Tu, 45);
    EXPECT_EQ(r.Pu, 35);
    EXPECT_EQ(r.BeamWidth, 24);
    EXPECT_EQ(r.BeamDepth, 24);
    EXPECT_EQ(r.Qu, 3);
    EXPECT_EQ(r.BeamLength, 8);
    EXPECT_EQ(r.Fc, 3.5L);
    EXPECT_EQ(r.Fy, 60);
    EXPECT_EQ(r.TopBarSize, 6);
    EXPECT_EQ(r.TopBarCount, 4);
    EXPECT_EQ(r.BottomBarSize, 6);
    EXPECT_EQ(r.BottomBarCount, 4);
    EXPECT_EQ(r.StirrupBarSize, 4);
    EXPECT_EQ(r.TorsionBarSize, 6);
    EXPECT_EQ(r.TorsionBarCount, 5);
    EXPECT_EQ(r.SkinBarSize, 6);
    EXPECT_EQ(r.SkinBarCount, 0);
    EXPECT_EQ(r.StirrupSpacing, 4);
    EXPECT_EQ(r.ClearCover, 3);
    EXPECT_EQ(r.Mux, 0);
    EXPECT_EQ(r.Muy, 0);
    EXPECT_EQ(r.Units, 0);
    EXPECT_EQ(r.RebarStandard, rsUSA);
    EXPECT_TRUE(r.Organization.empty());
    EXPECT_TRUE(r.ProjectName.empty());
    EXPECT_TRUE(r.JobNumber.empty());
    EXPECT_TRUE(r.DesignedBy.empty());
    EXPECT_FALSE(r.Logo.has_value());
    EXPECT_EQ(r.DesignDate, TodayAsDate());
}

// Result fields stay zero until a run. The MainBarCount of 8 equals the default 4 top bars plus 4
// bottom bars.
TEST_F(DesignRecordTest, NewRecordHoldsBuiltInDefaultsAndZeroResults) {
    TGBData r;
    ExpectBuiltInDefaults(r);
    EXPECT_EQ(r.PhiVn, 0);
    EXPECT_EQ(r.MaxSkinSpacing, 0);
    EXPECT_EQ(r.InteractionX.Points[10].PhiPn, 0);
    EXPECT_EQ(r.InteractionY.PhiMnFlex, 0);
    EXPECT_EQ(r.MainBarCount(), 8);
    EXPECT_TRUE(r.SkinReinforcementApplies());
}

// The floor check proves the date carries no time-of-day fraction. The lower bound only rules out
// a clock set far in the past.
TEST_F(DesignRecordTest, TodayIsAWholeDayCountAfter1899) {
    const double today = TodayAsDate();
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GT(today, 46000); // after 2025-12-08
}

// The example is saved in its own scope, so the file is complete before the guard points the
// lookup at the folder. The new record takes its inputs from that file, but the stored DesignDate
// of 40000 is replaced by today.
TEST_F(DesignRecordTest, ExampleProjectSuppliesInputsButNeverHeaderOrLogo) {
    TTempDir dir;
    {
        TGBData example;
        example.BeamWidth = 30;
        example.RebarStandard = rsCanada;
        example.TopBarSize = 15;
        example.Organization = "Example firm";
        example.ProjectName = "Example";
        example.DesignDate = 40000;
        example.Logo = TJpegImage::FromBytes(MakeJpeg(8, 8, 200, 10, 10));
        example.SaveToFile(dir / TGBData::EnglishExampleName);
    }
    const TExampleFolderGuard examples(dir.Path());
    TGBData r;
    EXPECT_EQ(r.BeamWidth, 30);
    EXPECT_EQ(r.RebarStandard, rsCanada);
    EXPECT_EQ(r.TopBarSize, 15);
    EXPECT_TRUE(r.Organization.empty());
    EXPECT_TRUE(r.ProjectName.empty());
    EXPECT_FALSE(r.Logo.has_value());
    EXPECT_EQ(r.DesignDate, TodayAsDate());
}

TEST_F(DesignRecordTest, SIWithoutSIExampleFallsBackToEnglishDefaults) {
    TTempDir dir;
    TGBData english;
    english.BeamWidth = 30;
    english.SaveToFile(dir / TGBData::EnglishExampleName);
    const TExampleFolderGuard examples(dir.Path());

    TGBData r;
    ASSERT_EQ(r.BeamWidth, 30); // the English example was used at creation
    // SetUnitSystem alone leaves the stored inputs untouched. SetDefaults is the call that looks
    // for an example matching the new unit system.
    r.SetUnitSystem(1);
    r.SetDefaults();
    ExpectBuiltInDefaults(r); // no SI example: built-in defaults, Units back to 0
}

TEST_F(DesignRecordTest, ExampleWithWrongSignatureIsIgnoredSilently) {
    TTempDir dir;
    TGBData example;
    example.BeamWidth = 30;
    example.SaveToFile(dir / TGBData::EnglishExampleName);
    std::vector<uint8_t> bytes = ReadBytes(dir / TGBData::EnglishExampleName);
    // Overwriting byte 1 corrupts the saved file's signature. Construction must then neither fail
    // nor keep any value from the file.
    bytes[1] = 'X';
    WriteBytes(dir / TGBData::EnglishExampleName, bytes);
    const TExampleFolderGuard examples(dir.Path());

    TGBData r;
    ExpectBuiltInDefaults(r);
}

TEST_F(DesignRecordTest, SetUnitSystemStoresUnitsAndRefreshesFormatsOnly) {
    TGBData r;
    // FieldFormats is a shared global table. Planting 1 in entry 4 shows that SetUnitSystem
    // rewrites it, here to 72 for SI.
    FieldFormats[4].MaxValue = 1; // a stale working copy
    r.SetUnitSystem(1);
    EXPECT_EQ(r.Units, 1);
    EXPECT_EQ(r.BeamWidth, 24); // stored values are not converted
    EXPECT_EQ(FieldFormats[4].MaxValue, 72);
    // Switching back refreshes the shared table for English units, so later tests see the English
    // formats again.
    r.SetUnitSystem(0);
}

// A magnitude below 0.001 becomes 0.001 with the input's sign, so -0.0004 becomes -0.001. Both 0
// and -0 become +0.001. Exactly ±0.001 and larger magnitudes pass through unchanged.
TEST(MinMagnitude, KeepsValuesAwayFromZero) {
    const struct {
        long double In, Out;
    } cases[] = {
        {0.0L, 0.001L},     {-0.0004L, -0.001L}, {0.0005L, 0.001L}, {0.001L, 0.001L},
        {-0.001L, -0.001L}, {2.0L, 2.0L},        {-0.0L, 0.001L},   {-35.0L, -35.0L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinMagnitude(c.In), c.Out) << double(c.In);
}

// --- Bar catalogues -----------------------------------------------------------

TGBData WithStandard(uint8_t standard) {
    TGBData r;
    // Only the standard changes. GetBar, BarName and GetBarTable all read it to choose the
    // catalogue.
    r.RebarStandard = standard;
    return r;
}

// Diameters are in inches and areas in square inches, so a 6 mm bar has Dia 6 / 25.4. A size
// missing from the catalogue, such as a 4 mm European bar, returns row 0. Canada's size 0 instead
// matches the first all-zero padding row.
TEST(BarCatalogues, GetBarFindsTheBarOrFallsBackToTheFirstRow) {
    const struct {
        uint8_t Standard;
        int32_t Size;
        double Dia, Area;
    } cases[] = {
        {rsUSA, 6, 0.75, 0.44},
        {rsEurope, 6, 0.236220472440945, 0.043825305168188},
        {rsEurope, 4, 0.236220472440945, 0.043825305168188}, // no 4 mm bar: row 0
        {rsNewZealand, 3, 0.236220472440945, 0.043825305168188},
        {rsCanada, 0, 0.0, 0.0}, // matches the first empty row
        {rsCanada, 10, 0.44488188976378, 0.155445922692387},
        {rsUSA, 18, 2.257, 4.0},
        {rsAustralia, 40, 1.5748031496063, 1.94779134080835},
    };
    for (const auto& c : cases) {
        const TBarEntry bar = WithStandard(c.Standard).GetBar(c.Size);
        EXPECT_EQ(bar.Dia, c.Dia) << int(c.Standard) << " " << c.Size;
        EXPECT_EQ(bar.Area, c.Area) << int(c.Standard) << " " << c.Size;
    }
}

TEST(BarCatalogues, BarNameWritesTheDesignationOfEachStandard) {
    const char* expected[] = {"#12", "12M", "12M", "N12S", "B12", "D12"};
    // expected is indexed by the standard's value, so this relies on the standards being numbered
    // 0 to RebarStandardCount - 1 in the order listed.
    for (uint8_t s = 0; s < RebarStandardCount; ++s)
        EXPECT_EQ(WithStandard(s).BarName(12), expected[s]);
    EXPECT_EQ(WithStandard(rsUSA).BarName(3), "#3");
}

TEST(BarCatalogues, EachCatalogueListsItsBarsInAscendingOrder) {
    // Each table has a fixed length. Used rows come first, and rows of size 0 with zero Dia and
    // Area pad the rest.
    const int expectedCounts[] = {11, 12, 8, 9, 10, 9};
    for (uint8_t s = 0; s < RebarStandardCount; ++s) {
        const TBarTable table = WithStandard(s).GetBarTable();
        int count = 0;
        int32_t previous = 0;
        for (const TBarEntry& row : table) {
            if (row.Size == 0) {
                EXPECT_EQ(row.Dia, 0.0);
                EXPECT_EQ(row.Area, 0.0);
                continue;
            }
            // The pointer difference is the row's index. It equals count only while no used row
            // has followed a padding row.
            EXPECT_EQ(count, &row - table.data()) << "empty rows only at the end";
            EXPECT_GT(row.Size, previous);
            previous = row.Size;
            ++count;
        }
        EXPECT_EQ(count, expectedCounts[s]) << int(s);
    }
}

// The metric catalogues follow Dia = d_mm / 25.4 and Area = pi Dia^2 / 4 to
// 15 significant digits (three printed constants differ in the last one).
TEST(BarCatalogues, MetricBarsFollowTheirNominalDiameters) {
    // Canadian sizes are labels, not diameters, so their nominal millimetres are listed in table
    // order. The other metric standards use the size itself as millimetres.
    const double canadaMm[] = {11.3, 16.0, 19.5, 25.2, 29.9, 35.7, 43.7, 56.4};
    // The loop assumes every standard from rsEurope onward is metric.
    for (uint8_t s = rsEurope; s < RebarStandardCount; ++s) {
        const TBarTable table = WithStandard(s).GetBarTable();
        for (size_t i = 0; i < table.size() && table[i].Size != 0; ++i) {
            const double mm = s == rsCanada ? canadaMm[i] : double(table[i].Size);
            const double dia = mm / 25.4;
            // The tolerance is relative: 5e-15 of the diameter here and 2e-14 of the area below.
            // This absorbs the catalogue constants that differ in their last printed digit.
            EXPECT_NEAR(table[i].Dia, dia, 5e-15 * dia) << int(s) << " " << table[i].Size;
            const double area = std::numbers::pi * dia * dia / 4;
            EXPECT_NEAR(table[i].Area, area, 2e-14 * area) << int(s) << " " << table[i].Size;
        }
    }
}

} // namespace
