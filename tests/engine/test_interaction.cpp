// The uniaxial P-M interaction records.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/DesignSteps.h"
#include "engine/GBClasses.h"
#include "engine/GBFields.h"
#include "support/TestSupport.h"

namespace {

// One expected point: its index in Points and the quoted PhiPn and PhiMn.
struct TQuotedPoint {
    int Index;
    long double PhiPn, PhiMn;
};

void ExpectPoints(const TInteractionAxis& axis, std::initializer_list<TQuotedPoint> quoted) {
    for (const TQuotedPoint& q : quoted) {
        SCOPED_TRACE(testing::Message() << "point " << q.Index);
        // A quoted zero must be exactly zero, so a tiny stray value at a pure-axial or
        // pure-flexure point fails. Other values are matched with EXPECT_NEAR4.
        if (q.PhiPn == 0)
            EXPECT_EQ(axis.Points[q.Index].PhiPn, 0);
        else
            EXPECT_NEAR4(axis.Points[q.Index].PhiPn, q.PhiPn);
        if (q.PhiMn == 0)
            EXPECT_EQ(axis.Points[q.Index].PhiMn, 0);
        else
            EXPECT_NEAR4(axis.Points[q.Index].PhiMn, q.PhiMn);
    }
}

// A default record after Calculate, so both axes hold computed values.
TGBData Computed() {
    TGBData r;
    r.Calculate();
    return r;
}

// AsFlex 1.76 is four bars of 0.44. The tension strain 0.02292 is above 0.005, which gives phi
// 0.90. With no intermediate bars, the mid factors are zero.
TEST(Interaction, DefaultDesignAboutX) {
    const TGBData r = Computed();
    const TInteractionAxis& x = r.InteractionX;
    EXPECT_EQ(x.EffDepth, 20.625L);
    EXPECT_EQ(x.Gamma, 0.75L);
    EXPECT_EQ(x.Beta1, 0.85L);
    EXPECT_NEAR(double(x.AsFlex), 1.76, 1e-15);
    EXPECT_NEAR4(x.CFlex, 2.387L);
    EXPECT_LT(x.CFlex, 3.0L); // above the compression steel: singly reinforced
    EXPECT_LT(x.FsComp, 0);
    EXPECT_FALSE(std::isnan(x.CFlexSingle));
    EXPECT_NEAR4(x.EpsT, 0.02292L);
    EXPECT_EQ(x.PhiFlex, 0.90L);
    EXPECT_NEAR4(x.PhiMnFlex, 157.5L);
    EXPECT_EQ(x.MidTensionShare, 0);
    EXPECT_EQ(x.MidCountFactor, 0);
    // Point 0 is pure compression. Points 1 and 2 share one load, and only point 2 carries moment.
    // Point 8 is pure flexure, equal to PhiMnFlex. Point 9 is pure tension with a negative load.
    // Point 10 is the design point.
    ExpectPoints(x, {{0, 1244, 0},
                     {1, 995.5L, 0},
                     {2, 995.5L, 186.6L},
                     {3, 893.7L, 262.9L},
                     {4, 758.0L, 321.1L},
                     {5, 652.2L, 353.4L},
                     {6, 478.1L, 356.7L},
                     {7, 201.6L, 241.5L},
                     {8, 0, 157.5L},
                     {9, -190.1L, 0},
                     {10, 518.7L, 355.7L}});
    // Eccentricity is 12 x PhiMn / PhiPn; for point 5, 12 x 353.4 / 652.2 = 6.502. The design
    // value 8.229 falls between points 5 and 6, as does point 10.
    EXPECT_NEAR4(x.EccDesign, 8.229L);
    EXPECT_NEAR4(x.Points[5].Ecc, 6.502L);
    EXPECT_NEAR4(x.Points[6].Ecc, 8.952L);
    EXPECT_EQ(x.Points[10].Ecc, x.EccDesign);
    // Point 8 has no load, so its eccentricity is NaN rather than infinite. Point 9's zero must be
    // +0 even though its load is negative, although 0 / P would give -0 there.
    EXPECT_TRUE(std::isnan(x.Points[8].Ecc));
    EXPECT_EQ(x.Points[0].Ecc, 0);
    EXPECT_EQ(x.Points[9].Ecc, 0);
    EXPECT_FALSE(std::signbit(x.Points[9].Ecc));
}

// RhoEnd 0.003056 equals 1.76 / (24 x 24). The moment factors hold at 0.37 up to 30 and drop to
// 0.353 at 60.
TEST(Interaction, DefaultDesignAboutY) {
    const TGBData r = Computed();
    const TInteractionAxis& y = r.InteractionY;
    EXPECT_NEAR4(y.RhoEnd, 0.003056L);
    EXPECT_NEAR4(y.RhoMid, 0.003056L);
    EXPECT_NEAR(double(y.AsFlex), 1.32, 1e-14);
    EXPECT_NEAR4(y.PhiMnFlex, 119.2L);
    EXPECT_NEAR(double(y.MidMomentFactor0), 0.37, 1e-18);
    EXPECT_NEAR(double(y.MidMomentFactor15), 0.37, 1e-18);
    EXPECT_NEAR(double(y.MidMomentFactor30), 0.37, 1e-18);
    EXPECT_NEAR(double(y.MidMomentFactor60), 0.353, 1e-15);
    EXPECT_EQ(y.MidCountFactor, 0); // four intermediate bars add nothing to the moments
    ExpectPoints(y, {{2, 995.5L, 171.6L},
                     {3, 900.7L, 236.9L},
                     {4, 763.8L, 288.7L},
                     {5, 658.0L, 314.7L},
                     {6, 497.6L, 325.0L},
                     {7, 201.6L, 202.6L},
                     {8, 0, 119.2L},
                     // e = 8.229 lies between e6 and e7: the ray meets segment 6-7.
                     {10, 438.0L, 300.3L}});
}

// Beta1 is 0.85 up to Fc 4 and falls 0.05 per unit, reaching 0.75 at 6. From 8 upward it stays at
// 0.65.
TEST(Interaction, Beta1FollowsConcreteStrength) {
    const struct {
        long double Fc, Beta1;
    } cases[] = {{3.0L, 0.85L}, {4.0L, 0.85L}, {5.0L, 0.80L},
                 {6.0L, 0.75L}, {8.0L, 0.65L}, {10.0L, 0.65L}};
    for (const auto& c : cases) {
        TGBData r;
        r.Fc = c.Fc;
        r.Calculate();
        EXPECT_NEAR(double(r.InteractionX.Beta1), double(c.Beta1), 1e-15) << double(c.Fc);
    }
}

// Phi is 0.90 at a strain of 0.005 or more and 0.65 at or below fy / 29000. It varies linearly
// between, so the midway strain gives (0.65 + 0.90) / 2 = 0.775.
TEST(Interaction, FlexurePhiAtTheStrainLimits) {
    const long double epsY = 60.0L / 29000.0L;
    EXPECT_EQ(FlexurePhi(0.005L, 60), 0.90L);
    EXPECT_EQ(FlexurePhi(0.02L, 60), 0.90L);
    EXPECT_EQ(FlexurePhi(epsY, 60), 0.65L);
    EXPECT_EQ(FlexurePhi(0.001L, 60), 0.65L);
    const long double mid = (epsY + 0.005L) / 2;
    EXPECT_NEAR(double(FlexurePhi(mid, 60)), 0.775, 1e-15);
}

// With fy raised to 75, points 0 to 5 must stay bit-identical, showing they use no fy. Pure
// flexure, pure tension and point 6 about x must change.
TEST(Interaction, SteelStrengthMovesOnlyTheFyDependentPoints) {
    const TGBData base = Computed();
    TGBData r;
    r.Fy = 75;
    r.Calculate();
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(r.InteractionX.Points[k].PhiPn, base.InteractionX.Points[k].PhiPn) << k;
        EXPECT_EQ(r.InteractionX.Points[k].PhiMn, base.InteractionX.Points[k].PhiMn) << k;
    }
    EXPECT_NE(r.InteractionX.Points[8].PhiMn, base.InteractionX.Points[8].PhiMn);
    EXPECT_NE(r.InteractionX.Points[9].PhiPn, base.InteractionX.Points[9].PhiPn);
    EXPECT_NE(r.InteractionX.Points[6].PhiMn, base.InteractionX.Points[6].PhiMn); // step 13 uses fy
    EXPECT_EQ(r.InteractionY.Points[6].PhiMn, base.InteractionY.Points[6].PhiMn); // fixed stresses
}

// MidCountFactor depends only on the skin bar count. It is 0 up to six bars, 1 at seven, nine and
// twelve, 0.33 at eight and 0.5 at ten. MidTensionShare becomes 0.5 once any skin bars exist.
TEST(Interaction, IntermediateBarFactorsByCount) {
    const struct {
        int32_t Mid;
        long double Factor;
    } cases[] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {7, 1}, {8, 0.33L}, {9, 1}, {10, 0.5L}, {12, 1}};
    for (const auto& c : cases) {
        TGBData r;
        r.SkinBarCount = c.Mid;
        r.Calculate();
        EXPECT_EQ(r.InteractionX.MidCountFactor, c.Factor) << c.Mid;
        EXPECT_EQ(r.InteractionX.MidTensionShare, c.Mid == 0 ? 0 : 0.5L) << c.Mid;
        if (c.Mid <= 2) {
            EXPECT_EQ(r.InteractionX.MidMomentFactor0, 0) << c.Mid;
        }
    }
    // Four or six skin bars fix the moment factors of both axes.
    for (int32_t skin : {4, 6}) {
        TGBData r;
        r.SkinBarCount = skin;
        r.Calculate();
        const long double f = skin == 4 ? 0.33L : 0.5L;
        for (const TInteractionAxis* a : {&r.InteractionX, &r.InteractionY}) {
            EXPECT_EQ(a->MidMomentFactor0, f);
            EXPECT_EQ(a->MidMomentFactor60, f);
        }
    }
}

// The fifth argument is the moment. Plus and minus 24 must give identical points and eccentricity,
// so only its magnitude counts.
TEST(Interaction, MomentSignDoesNotMatter) {
    TGBData a, b;
    a.Calculate();
    b.Calculate();
    ASSERT_TRUE(a.ComputeInteraction(a.InteractionX, 0, 24, 24, 24));
    ASSERT_TRUE(b.ComputeInteraction(b.InteractionX, 0, 24, 24, -24));
    for (int k = 0; k < InteractionPointCount; ++k) {
        EXPECT_EQ(a.InteractionX.Points[k].PhiPn, b.InteractionX.Points[k].PhiPn);
        EXPECT_EQ(a.InteractionX.Points[k].PhiMn, b.InteractionX.Points[k].PhiMn);
    }
    EXPECT_EQ(a.InteractionX.EccDesign, b.InteractionX.EccDesign);
}

// The blocks share r and x, so Pu and the axis carry over from one block to the next. The second
// block first recomputes at the Pu of 12 only to read point 2.
TEST(Interaction, DesignPointRegimes) {
    TGBData r;
    r.Calculate();
    TInteractionAxis& x = r.InteractionX;
    const auto P = [&x](int k) { return x.Points[k].PhiPn; };
    const auto M = [&x](int k) { return x.Points[k].PhiMn; };

    {
        SCOPED_TRACE("zero moment under compression");
        // With zero moment, the design eccentricity must not exceed 0.001. The design point then
        // takes point 2's load and no moment.
        r.Pu = 12;
        ASSERT_TRUE(r.ComputeInteraction(x, 0, 24, 24, 0));
        EXPECT_LE(x.EccDesign, 0.001L);
        EXPECT_EQ(M(10), 0);
        EXPECT_EQ(P(10), P(2));
    }
    {
        SCOPED_TRACE("eccentricity exactly e2");
        ASSERT_TRUE(r.ComputeInteraction(x, 0, 24, 24, 0));
        const long double p2 = P(2), m2 = M(2), e2 = x.Points[2].Ecc;
        r.Pu = p2;
        ASSERT_TRUE(r.ComputeInteraction(x, 0, 24, 24, m2));
        ASSERT_EQ(x.EccDesign, e2);
        EXPECT_EQ(M(10), m2);
        // With Pu = P2 and moment M2, the design eccentricity equals e2 exactly. The load is
        // rebuilt as 12 x M / e, which matches P2 only within rounding.
        EXPECT_EQ(P(10), 12 * m2 / e2);
        EXPECT_NEAR(double(P(10)), double(p2), 1e-9);
    }
    {
        SCOPED_TRACE("tension load");
        // Under tension, point 10 lies on the straight line from pure flexure to pure tension, and
        // P(10) holds the magnitude of the tension.
        r.Pu = -50;
        ASSERT_TRUE(r.ComputeInteraction(x, 0, 24, 24, 60));
        EXPECT_GT(P(10), 0);
        // On the line from (M8, 0) to (0, P9), P10 being the tension's magnitude.
        EXPECT_NEAR(double(M(10) / M(8) + P(10) / std::fabs(P(9))), 1.0, 1e-15);
        EXPECT_NEAR(double(12 * M(10) / P(10)), double(x.EccDesign), 1e-12);
    }
    {
        SCOPED_TRACE("very small axial load");
        // A moment of 10 over a load of 0.001 gives 12 x 10 / 0.001 = 120000. Point 10's
        // eccentricity is then NaN, and its moment nearly equals pure flexure.
        r.Pu = 0.001L;
        ASSERT_TRUE(r.ComputeInteraction(x, 0, 24, 24, 10));
        EXPECT_GT(x.EccDesign, 99999.99L);
        EXPECT_TRUE(std::isnan(x.Points[10].Ecc));
        EXPECT_NEAR(double(M(10)), double(M(8)), 0.01);
        EXPECT_NEAR(double(P(10)), double(12 * M(10) / x.EccDesign), 1e-15);
    }
}

// Between e6 and e7 the design point is where the ray P = 12 M / e meets the
// straight segment 6-7, so the capacity runs continuously through e6 and e7.
TEST(Interaction, DesignPointIsContinuousAcrossPointsSixAndSeven) {
    // ref keeps the first result, because every call of at overwrites y. at fixes Pu at 100 and
    // sets the moment to e x 100 / 12, so the design eccentricity equals e.
    TGBData r;
    r.Calculate();
    TInteractionAxis& y = r.InteractionY;
    const int32_t mid = r.MainBarCount() - 4;
    const TInteractionAxis ref = y;
    auto at = [&](long double e) {
        r.Pu = 100;
        EXPECT_TRUE(r.ComputeInteraction(y, mid, 24, 24, e * r.Pu / 12));
        return y.Points[10];
    };
    for (int k : {6, 7}) {
        const long double e = ref.Points[k].Ecc;
        // Probing 1e-9 below and above e6 and e7 must give nearly that point's moment from both
        // sides. A jump between regimes would fail this.
        const TInteractionPoint below = at(e * (1 - 1e-9L));
        const TInteractionPoint above = at(e * (1 + 1e-9L));
        EXPECT_NEAR(double(below.PhiMn), double(ref.Points[k].PhiMn), 1e-5) << k;
        EXPECT_NEAR(double(above.PhiMn), double(ref.Points[k].PhiMn), 1e-5) << k;
    }
    // Inside the interval the point lies on the segment.
    const long double e = (ref.Points[6].Ecc + ref.Points[7].Ecc) / 2;
    const TInteractionPoint p = at(e);
    const TInteractionPoint p6 = ref.Points[6], p7 = ref.Points[7];
    // The cross product of p6 - p7 and p - p7 is zero only when p lies on the line through points
    // 6 and 7.
    const long double cross =
        (p6.PhiMn - p7.PhiMn) * (p.PhiPn - p7.PhiPn) - (p6.PhiPn - p7.PhiPn) * (p.PhiMn - p7.PhiMn);
    EXPECT_NEAR(double(cross), 0.0, 1e-9);
    EXPECT_NEAR(double(12 * p.PhiMn / p.PhiPn), double(e), 1e-12);
}

// b = h = 24 with a cover of 3.996 gives Gamma = 0.667 exactly in 80 bits,
// which is point 6's threshold: regime B, not A.
TEST(Interaction, RegimeThresholdIsInclusive) {
    // Both regime formulas are rebuilt from the axis's own Beta1, Gamma and RhoEnd. Regime A
    // differs by more than 1, so matching B within 1e-9 tells them apart.
    TGBData r;
    r.ClearCover = 3.996L;
    r.Calculate();
    const TInteractionAxis& x = r.InteractionX;
    ASSERT_EQ(x.Gamma, 0.667L);
    const long double kb = 0.6L * x.Beta1 * (x.Gamma + 1);
    const long double regimeB = 0.2975L * 3.5L * 576 * ((kb - x.RhoEnd) - 0);
    const long double regimeA = 0.1785L * 3.5L * x.Beta1 * (x.Gamma + 1) * 576;
    EXPECT_NEAR(double(x.ConcTerm60), double(regimeB), 1e-9);
    EXPECT_GT(std::fabs(regimeA - regimeB), 1);
}

// A failure mid-run does not throw. It leaves NaN in the dependent results, such as the design
// point and PhiMnx, and Fault records the first failing field and its kind.
TEST(Interaction, DegenerateSectionsStopWithoutThrowing) {
    TGBData r;
    r.ClearCover = 24; // Gamma = -1: the regime-A steel terms divide by Gamma + 1
    EXPECT_NO_THROW(r.Calculate());
    EXPECT_TRUE(std::isnan(r.InteractionX.Points[10].PhiPn));
    EXPECT_TRUE(std::isnan(r.PhiMnx));
    // The concrete term of point 3 comes first and is kept; the steel term
    // is where the run stopped.
    EXPECT_EQ(r.InteractionX.ConcTerm0, 0);
    EXPECT_TRUE(std::isnan(r.InteractionX.SteelTerm0));
    EXPECT_EQ(r.Fault.Field, "InteractionX.SteelTerm0");
    EXPECT_EQ(r.Fault.Kind, TFaultKind::DivisionByZero);

    TGBData s;
    s.Calculate();
    // With zero width the call returns false, the fault lands on RhoEnd, and PhiMnFlex is left
    // NaN.
    EXPECT_FALSE(s.ComputeInteraction(s.InteractionX, 0, 0, 24, 24)); // no width
    EXPECT_TRUE(std::isnan(s.InteractionX.PhiMnFlex));
    EXPECT_EQ(s.Fault.Field, "InteractionX.RhoEnd");

    // Without steel the neutral axis of pure flexure is at zero depth, and
    // the strain of the compression steel divides by it.
    TGBData t;
    t.TopBarCount = 0;
    EXPECT_FALSE(t.ComputeInteraction(t.InteractionX, 0, 24, 24, 24));
    EXPECT_EQ(t.InteractionX.CFlex, 0);
    EXPECT_EQ(t.Fault.Field, "InteractionX.EpsComp");
    EXPECT_EQ(t.Fault.Kind, TFaultKind::DivisionByZero);
}

} // namespace
