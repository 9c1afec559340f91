// The verdicts of the results panel, the overall verdict and the words for a
// run that stopped at a fault.

#include <functional>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "engine/ResultChecks.h"
#include "support/TestSupport.h"

namespace {

// The default record, once calculated, passes every check; each case below then changes one field
// of a copy and reads back one verdict, so every case tests a single boundary.
TEST(ResultChecks, LimitsNaNsAndSigns) {
    TGBData r;
    r.Calculate();
    const TResultChecks base = EvaluateChecks(r);
    // These baseline expectations matter: a case that expects a pass relies on every verdict
    // starting out true.
    EXPECT_TRUE(base.Shear && base.Torsion && base.MomentX && base.MomentY);
    EXPECT_TRUE(base.StirrupSpacing && base.TorsionSteel && base.LongBarSpacing);
    EXPECT_TRUE(base.AxialX && base.AxialY && base.MomentCapacityX && base.MomentCapacityY);
    // The default record has no skin bars, so the skin spacing check is reported as not applying.
    EXPECT_FALSE(base.SkinSpacingApplies);
    EXPECT_EQ(base.SteelVerdict, TSteelVerdict::OK);
    EXPECT_TRUE(base.Passes());

    // Check is a pointer to a bool member of TResultChecks, so one table can aim at any verdict.
    // Change is a std::function so that a lambda can read other calculated fields, such as the
    // interaction point at DesignPoint.
    const struct {
        const char* What;
        std::function<void(TGBData&)> Change;
        bool TResultChecks::*Check;
        bool Passes;
    } cases[] = {
        {"utilisation 100", [](TGBData& d) { d.ShearUtilization = 100; }, &TResultChecks::Shear,
         false},
        {"utilisation 99.99", [](TGBData& d) { d.ShearUtilization = 99.99L; },
         &TResultChecks::Shear, true},
        {"utilisation not computed", [](TGBData& d) { d.TorsionUtilization = NaN; },
         &TResultChecks::Torsion, false},
        {"negative utilisation", [](TGBData& d) { d.TorsionUtilization = -20; },
         &TResultChecks::Torsion, false},
        {"spacing equal to the maximum", [](TGBData& d) { d.MaxStirrupSpacing = d.StirrupSpacing; },
         &TResultChecks::StirrupSpacing, false},
        {"negative spacing below the maximum", [](TGBData& d) { d.StirrupSpacing = -4; },
         &TResultChecks::StirrupSpacing, false},
        {"zero spacing", [](TGBData& d) { d.StirrupSpacing = 0; }, &TResultChecks::StirrupSpacing,
         false},
        {"maximum spacing not computed", [](TGBData& d) { d.MaxStirrupSpacing = NaN; },
         &TResultChecks::StirrupSpacing, false},
        {"axial load equal to the capacity",
         [](TGBData& d) { d.Pu = d.InteractionX.Points[DesignPoint].PhiPn; },
         &TResultChecks::AxialX, true},
        {"tension beyond the capacity",
         [](TGBData& d) { d.Pu = -(d.InteractionY.Points[DesignPoint].PhiPn + 1); },
         &TResultChecks::AxialY, false},
        {"negative moment beyond the capacity",
         [](TGBData& d) { d.MuxTotal = -(d.InteractionX.Points[DesignPoint].PhiMn + 1); },
         &TResultChecks::MomentCapacityX, false},
        {"capacity not computed",
         [](TGBData& d) { d.InteractionY.Points[DesignPoint].PhiMn = NaN; },
         &TResultChecks::MomentCapacityY, false},
        {"spacing 11.9 in", [](TGBData& d) { d.LongBarSpacing = 11.9L; },
         &TResultChecks::LongBarSpacing, true},
        {"spacing 12.0 in", [](TGBData& d) { d.LongBarSpacing = 12; },
         &TResultChecks::LongBarSpacing, false},
        {"torsion steel equal to all main bars",
         [](TGBData& d) { d.AlRequired = 8 * static_cast<long double>(0.44); },
         &TResultChecks::TorsionSteel, false},
        {"torsion steel just below all main bars", [](TGBData& d) { d.AlRequired = 3.5L; },
         &TResultChecks::TorsionSteel, true},
        {"torsion steel not computed", [](TGBData& d) { d.AlRequired = NaN; },
         &TResultChecks::TorsionSteel, false},
    };
    // The table pins the limits: a utilisation of 100 fails while 99.99 passes, a bar spacing of
    // 12.0 fails while 11.9 passes, a spacing equal to its maximum fails, and an axial load equal
    // to the capacity passes. NaN, zero or negative inputs fail rather than slipping through a
    // comparison.
    for (const auto& c : cases) {
        // Each case copies the calculated record, so changes never pile up from one case to the
        // next.
        TGBData d = r;
        c.Change(d);
        // `.*` applies the member pointer to the temporary result, and c.What names the failing
        // case in the output.
        EXPECT_EQ(EvaluateChecks(d).*c.Check, c.Passes) << c.What;
    }

    TGBData skin = r;
    // With both values at 7.5, the skin check reports that it applies, and an equal spacing fails
    // it, as with stirrups.
    skin.MaxSkinSpacing = 7.5L;
    skin.SkinSpacing = 7.5L;
    EXPECT_TRUE(EvaluateChecks(skin).SkinSpacingApplies);
    EXPECT_FALSE(EvaluateChecks(skin).SkinSpacing);

    TGBData both = r; // below the minimum and above the maximum
    both.AsMin = 2;
    both.AsMax = 1;
    // When both limits are broken, BelowMinimum is the verdict reported.
    EXPECT_EQ(EvaluateChecks(both).SteelVerdict, TSteelVerdict::BelowMinimum);
    // The text must match what SteelVerdictText returns, character for character.
    EXPECT_STREQ(SteelVerdictText(TSteelVerdict::BelowMinimum),
                 "Area of Tension Steel less than minumum");
    TGBData over = r;
    over.AsMax = 1;
    EXPECT_EQ(EvaluateChecks(over).SteelVerdict, TSteelVerdict::AboveMaximum);
    EXPECT_STREQ(SteelVerdictText(TSteelVerdict::AboveMaximum),
                 "Area of Tension Steel greater than maximum");
    EXPECT_STREQ(SteelVerdictText(TSteelVerdict::OK), "Area of Tension Steel OK");
    // An AboveMaximum verdict makes TensionSteel() false, so it counts as a failing check.
    EXPECT_FALSE(EvaluateChecks(over).TensionSteel());
}

// A stirrup spacing of -4 in gives a negative shear capacity that still
// "passes" the spacing limit by arithmetic; it is no stirrup layout at all.
TEST(ResultChecks, NegativeStirrupSpacingFails) {
    TExampleFolderGuard builtIn;
    TGBData r;
    r.StirrupSpacing = -4;
    r.Calculate();
    // This guards the premise: a spacing of -4 must still come out below the computed maximum.
    // Otherwise the test would not reach the case that the comment above describes.
    ASSERT_LT(r.StirrupSpacing, r.MaxStirrupSpacing);
    const TResultChecks c = EvaluateChecks(r);
    EXPECT_FALSE(c.StirrupSpacing);
    EXPECT_FALSE(c.Passes());
}

// CheckState gives -1 for a check that does not apply and 0 for a failing one. Index 6 is the skin
// spacing check.
TEST(ResultChecks, OverallVerdictNamesEveryFailingCheck) {
    TExampleFolderGuard builtIn;
    TGBData r;
    r.Calculate();
    TResultChecks c = EvaluateChecks(r);
    EXPECT_EQ(OverallVerdictText(c), "Design OK");
    EXPECT_EQ(CheckState(c, 6), -1); // no skin bars: the skin check does not apply
    c.SkinSpacingApplies = true;     // ... and when it applies and fails, it counts
    EXPECT_EQ(CheckState(c, 6), 0);
    // Forcing SkinSpacingApplies on, while SkinSpacing is still false from the evaluation, makes
    // the skin check both count and fail.
    EXPECT_EQ(OverallVerdictText(c), "Design fails: Skin Reinf. Spacing");

    c = EvaluateChecks(r);
    c.Shear = false;
    c.AxialY = false;
    c.SteelVerdict = TSteelVerdict::AboveMaximum;
    EXPECT_FALSE(c.Passes());
    // Failing captions follow "Design fails: " joined by ", " in check order. Shear, axial Y and
    // steel give three names.
    EXPECT_EQ(OverallVerdictText(c),
              "Design fails: Shear, Axial Capacity Y-axis, Area of Tension Steel");
    // Every check has a key and a caption, and CheckState covers them all.
    for (int i = 0; i < CheckCount; ++i) {
        EXPECT_STRNE(CheckNames[size_t(i)].Key, "");
        // On the passing record, every index must either pass or not apply. This also proves that
        // CheckState handles each index up to CheckCount.
        EXPECT_NE(CheckState(EvaluateChecks(r), i), 0) << CheckNames[size_t(i)].Key;
    }
}

TEST(ResultChecks, FaultMessagesNameTheQuantityAndWhatToCheck) {
    const struct {
        TRunFault Fault;
        const char* Message;
    } cases[] = {
        {{TFaultKind::None, ""}, ""},
        {{TFaultKind::DivisionByZero, "PhiVs"},
         "Could not compute Steel Shear Capacity (division by zero): check Stirrup Spacing."},
        {{TFaultKind::DivisionByZero, "LongBarSpacing"},
         "Could not compute Spacing of longitudinal bars (division by zero): check Nr. of Top "
         "and Bottom Bars."},
        {{TFaultKind::NegativeSquareRoot, "AsMin"},
         "Could not compute Min. required Area of Tension Steel (square root of a negative "
         "number): check Concrete Strength (f'c) and Steel Strength (fy)."},
        {{TFaultKind::DivisionByZero, "InteractionY.Gamma"},
         "Could not compute P-M Diagram about Y (Gamma) (division by zero): check Beam Width "
         "(b), Clear Cover (cc) and Nr. of Top and Bottom Bars."},
        {{TFaultKind::NotANumber, "Vux"},
         "Could not compute Factored Shear (not a number): check Factored Shear (Vux)."},
    };
    // FaultMessage combines the field's caption, the fault kind in parentheses and the inputs to
    // check. A dotted field such as InteractionY.Gamma has a caption of its own. A fault of kind
    // None gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(FaultMessage(c.Fault), c.Message) << c.Fault.Field;
}

} // namespace
