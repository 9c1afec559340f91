// The design run: downward load, shear, torsion, tension steel, spacings,
// moment utilisations, and how a run that meets an arithmetic fault ends.

#include <cmath>
#include <string>

#include <limits>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "engine/GBFields.h"
#include "support/TestSupport.h"

namespace {

TGBData Computed() {
    TGBData r;
    r.Calculate();
    return r;
}

long double Field(const TGBData& r, const std::string& name) {
    for (const auto& [n, f] : ResultFields)
        if (name == n) return r.*f;
    ADD_FAILURE() << "no field " << name;
    return 0;
}

// Fields of the run in the order it writes them.
const char* const RunOrder[] = {
    "TensionBarDepth",
    "AsProvided",
    "AsMin",
    "AsMax",
    "VuLoad",
    "MuLoad",
    "VuTotal",
    "MuxTotal",
    "MuyTotal",
    "PhiShear",
    "EffDepthTop",
    "EffDepthBottom",
    "PhiVc",
    "PhiVs",
    "VuExcess",
    "Av",
    "AvRequired",
    "AvMin",
    "X1",
    "Y1",
    "Acp",
    "Pcp",
    "Ph",
    "Aoh",
    "Ao",
    "PhiTth",
    "AtAvailable",
    "AlMin",
    "AvtMin",
    "SkinSpacing",
    "PhiVn",
    "ShearUtilization",
    "PhiTn",
    "TorsionUtilization",
    "MaxStirrupSpacing",
    "AlRequired",
    "MaxSkinSpacing",
    "LongBarSpacing",
    "PhiMnx",
    "PhiMny",
    "MuxUtilization",
    "MuyUtilization",
};

// The run stopped at `firstMissing`: every field before it is a number, it
// and every later field are NaN, the interaction records included.
// The run stopped at `firstMissing`: it and every later field are NaN, every
// earlier one is a number, and the record says where and why it stopped.
void ExpectStoppedAt(const TGBData& r, const std::string& firstMissing,
                     TFaultKind kind = TFaultKind::DivisionByZero,
                     const std::string& faultField = "") {
    EXPECT_EQ(r.Fault.Field, faultField.empty() ? firstMissing : faultField);
    EXPECT_EQ(r.Fault.Kind, kind) << FaultKindText(r.Fault.Kind);
    bool missing = false;
    for (const char* name : RunOrder) {
        if (name == firstMissing) missing = true;
        if (!missing && std::string(name) == "MaxSkinSpacing") continue; // NaN without skin bars
        EXPECT_EQ(std::isnan(Field(r, name)), missing) << name;
    }
    ASSERT_TRUE(missing) << firstMissing << " is not a field of the run";
    EXPECT_TRUE(std::isnan(r.InteractionX.PhiMnFlex));
    EXPECT_TRUE(std::isnan(r.InteractionY.Points[10].PhiPn));
}

TEST(DesignRun, DefaultDesignDownwardLoadShearAndTorsion) {
    const TGBData r = Computed();
    EXPECT_EQ(r.VuLoad, 12);
    EXPECT_EQ(r.MuLoad, 24);
    EXPECT_EQ(r.VuTotal, 27);
    EXPECT_EQ(r.MuxTotal, 24);
    EXPECT_EQ(r.MuyTotal, 24);

    EXPECT_EQ(r.PhiShear, 0.75L);
    EXPECT_EQ(r.EffDepthTop, 3.875L);
    EXPECT_EQ(r.EffDepthBottom, 20.125L);
    EXPECT_EQ(r.X1, 17.5L);
    EXPECT_EQ(r.Y1, 17.5L);
    EXPECT_EQ(r.Acp, 576);
    EXPECT_EQ(r.Pcp, 96);
    EXPECT_EQ(r.Ph, 70);
    EXPECT_EQ(r.Aoh, 306.25L);
    EXPECT_EQ(r.Ao, 260.3125L);

    // 2 phi (1 + Nu / 2000 Ag) sqrt(f'c) b d with Nu = 35 kip.
    const long double rc = std::sqrt(3500.0L);
    EXPECT_NEAR(double(r.PhiVc), double(1.5L * (1 + 35.0L / 1152) * rc * 24 * 20.125L / 1000),
                1e-12);
    EXPECT_NEAR4(r.PhiVc, 44.16L);
    EXPECT_NEAR4(r.PhiVs, 90.56L); // below the cap of 228.6
    EXPECT_EQ(r.VuExcess, 0);
    EXPECT_NEAR(double(r.Av), 0.4, 1e-15);
    EXPECT_EQ(r.AvRequired, 0);
    EXPECT_NEAR(double(r.AvMin), 0.08, 1e-15); // 50 b s / fy governs
    EXPECT_NEAR4(r.PhiVn, 134.7L);
    EXPECT_NEAR4(r.ShearUtilization, 20.04L);

    EXPECT_NEAR4(r.PhiTth, 12.78L);
    EXPECT_NEAR(double(r.AtAvailable), 0.2, 1e-15);
    EXPECT_EQ(r.AlMin, 0); // 2.840 - 70 * 0.05 < 0
    EXPECT_NEAR(double(r.AvtMin), 0.02, 1e-15);
    EXPECT_NEAR4(r.PhiTn, 97.62L);
    EXPECT_NEAR4(r.TorsionUtilization, 46.10L);
    EXPECT_EQ(r.MaxStirrupSpacing, 20.125L / 4); // d / 4: PhiVs exceeds 4 phi sqrt(f'c) b d
    EXPECT_EQ(r.AlRequired, r.AlMin);
}

TEST(DesignRun, DefaultDesignFlexureAndDetailing) {
    const TGBData r = Computed();
    EXPECT_EQ(r.TensionBarDepth, 20.625L);
    EXPECT_NEAR(double(r.AsProvided), 1.76, 1e-15);
    EXPECT_NEAR(double(r.AsMin), 1.65, 1e-14); // 200 b d / fy; the 3 sqrt(f'c) term is 1.464
    EXPECT_NEAR4(r.AsMax, 8.415L);
    EXPECT_EQ(r.SkinSpacing, 0);
    EXPECT_TRUE(std::isnan(r.MaxSkinSpacing));
    EXPECT_EQ(r.LongBarSpacing, 5.75L);
    EXPECT_EQ(r.PhiMnx, r.InteractionX.PhiMnFlex);
    EXPECT_EQ(r.PhiMny, r.InteractionY.PhiMnFlex);
    EXPECT_NEAR4(r.PhiMnx, 157.5L);
    EXPECT_NEAR4(r.PhiMny, 119.2L);
    EXPECT_NEAR(double(r.MuxUtilization), double(24 / r.PhiMnx * 100), 1e-12);
    EXPECT_NEAR(double(r.MuyUtilization), double(24 / r.PhiMny * 100), 1e-12);
}

TEST(DesignRun, VariantsOfTheDefaultDesign) {
    {
        SCOPED_TRACE("zero actions become 0.001");
        TGBData r;
        r.Vux = r.Tu = r.Pu = 0;
        r.Calculate();
        EXPECT_EQ(r.Vux, 0.001L);
        EXPECT_EQ(r.Tu, 0.001L);
        EXPECT_EQ(r.Pu, 0.001L);
        EXPECT_GT(r.TorsionUtilization, 0);
        EXPECT_LT(r.TorsionUtilization, 0.01L);
    }
    {
        SCOPED_TRACE("minimum shear steel from h = 10 in");
        TGBData r;
        r.BeamDepth = 10;
        r.Vux = 60;
        r.Calculate();
        ASSERT_GT(r.VuTotal, r.PhiVc / 2);
        EXPECT_GT(r.AvMin, 0);
        r.BeamDepth = 9.99L;
        r.Calculate();
        ASSERT_GT(r.VuTotal, r.PhiVc / 2);
        EXPECT_EQ(r.AvMin, 0);
    }
    {
        SCOPED_TRACE("large axial tension");
        TGBData r;
        r.Pu = -1000;
        r.BeamWidth = r.BeamDepth = 12;
        r.Calculate();
        EXPECT_LT(r.PhiVc, 0);
        EXPECT_GT(r.VuExcess, r.VuTotal);
        EXPECT_EQ(r.VuExcess, r.VuTotal - r.PhiVc);
    }
    {
        SCOPED_TRACE("two skin bars");
        TGBData r;
        r.SkinBarCount = 2;
        r.Calculate();
        EXPECT_EQ(r.SkinSpacing, 3.6875L); // (12 - 3 - 0.5 - 0.375 - 0.75) / 2
        EXPECT_EQ(r.MaxSkinSpacing, 7.5L); // 900 / 60 - 7.5
    }
    {
        SCOPED_TRACE("European 16 mm bars");
        TGBData r;
        r.RebarStandard = rsEurope;
        r.TopBarSize = r.BottomBarSize = 16;
        r.StirrupBarSize = 10;
        r.Calculate();
        const long double dt = 0.62992125984252;
        EXPECT_EQ(r.TensionBarDepth, 24 - 3 - dt / 2);
        EXPECT_EQ(r.LongBarSpacing, (24 - 6 - dt) / 3);
    }
    {
        SCOPED_TRACE("downward load cancels the moment");
        TGBData r;
        r.Mux = -24;
        r.Calculate();
        EXPECT_EQ(r.MuxTotal, 0);
        EXPECT_NEAR(double(r.MuxUtilization), 0.0, 1e-12);
    }
    {
        SCOPED_TRACE("a negative moment uses its magnitude");
        TGBData r;
        r.Mux = -424;
        r.Calculate();
        EXPECT_EQ(r.MuxTotal, -400);
        EXPECT_NEAR(double(r.MuxUtilization), double(400 / r.PhiMnx * 100), 1e-12);
        EXPECT_GT(r.MuxUtilization, 100);
    }
}

TEST(DesignRun, TorsionBelowThresholdStillLimitsTheStirrupSpacing) {
    TGBData r;
    r.Calculate();
    r.Tu = r.PhiTth * 0.999L;
    r.Calculate();
    ASSERT_LT(r.Tu, r.PhiTth);
    EXPECT_EQ(r.AlMin, 0);
    EXPECT_EQ(r.AvtMin, 0);
    // s_T = 2 phi Ao At fy / (12 Tu / 0.9999) is still applied, here not governing.
    const long double sT = 2 * 0.75L * r.Ao * r.AtAvailable * 60 / (12 * r.Tu / 0.9999L);
    EXPECT_GT(sT, r.MaxStirrupSpacing);

    // With far less stirrup steel left the torsion spacing governs.
    r.Tu = 40;
    r.StirrupBarSize = 3;
    r.Calculate();
    const long double sT2 = 2 * 0.75L * r.Ao * r.AtAvailable * 60 / (12 * r.Tu / 0.9999L);
    EXPECT_NEAR(double(r.MaxStirrupSpacing), double(sT2), 1e-12);
}

TEST(DesignRun, ZeroSpacingWithTorsionAboveThresholdStopsAtAlMin) {
    TGBData r;
    r.StirrupSpacing = 0;
    r.Calculate();
    ASSERT_GE(r.Tu, r.PhiTth);
    EXPECT_EQ(r.PhiVs, 0);
    EXPECT_EQ(r.AtAvailable, static_cast<long double>(0.2)); // computed before AlMin divides by s
    ExpectStoppedAt(r, "AlMin");
}

TEST(DesignRun, ZeroSpacingWithTorsionBelowThresholdStopsAtPhiTn) {
    TGBData r;
    r.StirrupSpacing = 0;
    r.Tu = 5;
    r.Calculate();
    ASSERT_LT(r.Tu, r.PhiTth);
    EXPECT_EQ(r.PhiVn, r.PhiVc);
    EXPECT_NEAR(double(r.ShearUtilization), double(r.VuTotal / r.PhiVc * 100), 1e-12);
    ExpectStoppedAt(r, "PhiTn");
}

TEST(DesignRun, OneTopBarStopsAtTheLongitudinalSpacing) {
    TGBData r;
    r.TopBarCount = r.BottomBarCount = 1;
    r.Calculate();
    ExpectStoppedAt(r, "LongBarSpacing");
}

TEST(DesignRun, NoStirrupSteelLeftForTorsionStopsAtTheUtilisation) {
    // Shear uses the stirrups up exactly, so no area is left for torsion.
    // Chosen so that every step is exact in binary: the axial tension cancels
    // the concrete shear (1 + Pu / 2bh = 0), phi fy d = 0.75 * 64 * 20.125 =
    // 966, and Vux = 966 Av / s makes AvRequired = Av.
    TGBData r;
    r.Pu = -2 * 24 * 24;
    r.Qu = 0;
    r.Fy = 64;
    r.Calculate();
    ASSERT_EQ(r.PhiVc, 0);
    r.Vux = 966 * r.Av / 4;
    r.Calculate();
    ASSERT_EQ(r.AvRequired, r.Av);
    EXPECT_EQ(r.AtAvailable, 0);
    EXPECT_EQ(r.PhiTn, 0);
    ExpectStoppedAt(r, "TorsionUtilization");
}

TEST(DesignRun, AFaultingRunShowsNothingOfThePreviousRun) {
    TGBData r;
    r.Calculate();
    ASSERT_FALSE(std::isnan(r.PhiTn));
    r.StirrupSpacing = 0;
    r.Tu = 5;
    r.Calculate();
    EXPECT_TRUE(std::isnan(r.PhiTn));
    EXPECT_TRUE(std::isnan(r.MaxStirrupSpacing));
    for (const auto& p : r.InteractionX.Points)
        EXPECT_TRUE(std::isnan(p.PhiMn));
    // Repaired input: everything is back.
    r.StirrupSpacing = 4;
    r.Calculate();
    EXPECT_FALSE(r.Fault);
    for (const auto& [name, f] : ResultFields) {
        if (std::string(name) != "MaxSkinSpacing") {
            EXPECT_FALSE(std::isnan(r.*f)) << name;
        }
    }
}

TEST(DesignRun, InputsThatAreNoNumbersStopTheRunWithoutThrowing) {
    TGBData r;
    r.Pu = NaN;
    EXPECT_NO_THROW(r.Calculate());
    ExpectStoppedAt(r, "TensionBarDepth", TFaultKind::NotANumber, "Pu");

    TGBData s;
    s.Fc = -1; // no square root
    s.Calculate();
    ExpectStoppedAt(s, "AsMin", TFaultKind::NegativeSquareRoot);
    EXPECT_EQ(s.TensionBarDepth, 20.625L);

    TGBData t;
    t.Fy = 0;
    t.Calculate();
    ExpectStoppedAt(t, "AsMin");

    TGBData u;
    u.Mux = std::numeric_limits<long double>::max(); // 12 Mu / Pu is beyond every number
    u.Calculate();
    EXPECT_EQ(u.Fault.Field, "InteractionX.EccDesign");
    EXPECT_EQ(u.Fault.Kind, TFaultKind::Overflow);
    EXPECT_FALSE(std::isnan(u.LongBarSpacing));
    EXPECT_TRUE(std::isnan(u.InteractionX.EccDesign));

    // L squared overflows, and times a zero load is no number: the run
    // stopped at the overflow.
    TGBData v;
    v.BeamLength = 1e2500L;
    v.Qu = 0;
    v.Calculate();
    ExpectStoppedAt(v, "MuLoad", TFaultKind::Overflow);
}

} // namespace
