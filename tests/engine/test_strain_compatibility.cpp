// The strain-compatibility diagrams and the biaxial check.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/ComputationRows.h"
#include "engine/GBClasses.h"
#include "engine/StrainCompatibility.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

// 16 x 16 in, f'c 5 ksi, fy 60 ksi, 4 #9 top and bottom at 2.5 in from the
// faces (#3 stirrups: 1.561 + 0.375 + 1.128 / 2 = 2.5): the column of a
// textbook's worked interaction diagram.
TGBData TextbookColumn() {
    TGBData r;
    r.BeamWidth = 16;
    r.BeamDepth = 16;
    r.Fc = 5;
    r.Fy = 60;
    r.ClearCover = 1.561L;
    r.StirrupBarSize = 3;
    r.TopBarSize = r.BottomBarSize = 9;
    r.TopBarCount = r.BottomBarCount = 4;
    r.SkinBarCount = 0;
    r.Vux = 10;
    r.Tu = 1;
    r.Qu = 0;
    r.Pu = 300;
    r.Mux = 150;
    r.Muy = 80;
    return r;
}

TScSection Section(const TGBData& r) {
    TScSection s;
    uint32_t why = 0;
    EXPECT_TRUE(s.Build(r, why));
    EXPECT_EQ(why, 0u);
    return s;
}

// The nominal strength (Pn, Mn) about X where the bottom bars strain by epsS
// (tension positive): c = 0.003 d / (0.003 + epsS).
TScState AtBottomStrain(TScSection& s, long double epsS) {
    s.Aim(0);
    const long double d = s.ExtremeBarDepth();
    return s.At(ScEpsCu * d / (ScEpsCu + epsS));
}

void ExpectWithin(long double actual, long double published, long double fraction) {
    EXPECT_NEAR(double(actual), double(published), double(std::fabs(published) * fraction))
        << "published " << double(published);
}

TEST(StrainCompatibility, ReproducesTheTextbookColumn) {
    const TGBData r = TextbookColumn();
    TScSection s = Section(r);
    EXPECT_NEAR(double(s.ExtremeBarDepth()), 13.5, 1e-12);
    ExpectWithin(s.Po, 1534, 0.01);
    ExpectWithin(s.PhiPnt / 0.9L, -480, 0.01);

    const long double epsY = 60 / ScEs;
    struct TPublished {
        long double EpsS, Pn, Mn;
    } const points[] = {
        {0, 957, 261},              // strain zero in the tension bars
        {0.5L * epsY, 649, 339},    // fs = -0.5 fy
        {epsY, 417, 386},           // balanced
    };
    for (const TPublished& p : points) {
        SCOPED_TRACE(testing::Message() << "bar strain " << double(p.EpsS));
        const TScState at = AtBottomStrain(s, p.EpsS);
        ExpectWithin(at.Pn, p.Pn, 0.01);
        ExpectWithin(at.Mn, p.Mn, 0.01);
        EXPECT_NEAR(double(at.Mnx), double(at.Mn), 1e-12);
        EXPECT_NEAR(double(at.Mny), 0, 1e-9);
        EXPECT_EQ(at.Phi, 0.65L);
    }

    // Pure bending: nominal 238 kip-ft, design 214 (tension-controlled).
    const TStrainCompatibility sc = [&] {
        TGBData calculated = r;
        calculated.Calculate();
        return StrainCompatibility(calculated);
    }();
    ASSERT_TRUE(sc.X.Valid);
    ExpectWithin(sc.X.PhiMnPure, 214, 0.01);
    ExpectWithin(sc.X.PhiMnPure / 0.9L, 238, 0.01);
    ExpectWithin(sc.X.PhiPnMax, 0.8L * 0.65L * 1534, 0.01);
    ExpectWithin(sc.X.Curve[0].PhiPn, -0.9L * 480, 0.01);
    EXPECT_EQ(sc.X.Curve[0].PhiMn, 0);
    EXPECT_EQ(sc.X.Curve[ScCurvePointCount - 1].PhiPn, sc.X.PhiPnMax);
}

TEST(StrainCompatibility, CurveRunsFromTensionToTheCutOff) {
    TGBData r;
    r.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(r);
    for (const TScAxis* axis : {&sc.X, &sc.Y}) {
        ASSERT_TRUE(axis->Valid);
        ASSERT_EQ(axis->CurveCount, ScCurvePointCount);
        for (int k = 1; k < axis->CurveCount; ++k) {
            EXPECT_GE(axis->Curve[k].PhiPn, axis->Curve[k - 1].PhiPn) << k;
            EXPECT_GE(axis->Curve[k].PhiMn, 0) << k;
        }
        // The design point lies on the eccentricity ray.
        const long double e = 12 * std::fabs(r.MuxTotal) / r.Pu;
        if (axis == &sc.X) {
            EXPECT_NEAR(double(12 * axis->AtEccPhiMn / axis->AtEccPhiPn), double(e), 1e-9);
        }
        EXPECT_GT(axis->Ratio, 0);
    }
}

// The biaxial capacity at phiPn = Pu in the direction of (Mux, Muy).
TScBiaxial Biaxial(TGBData r, long double mux, long double muy, long double pu) {
    r.Qu = 0;
    r.Mux = mux;
    r.Muy = muy;
    r.Pu = pu;
    r.Calculate();
    return StrainCompatibility(r).Biaxial;
}

// phiMn of the uniaxial diagram at phiPn = pu.
long double UniaxialAt(const TGBData& r, long double theta, long double pu) {
    TScSection s = Section(r);
    s.Aim(theta);
    const TScState at = s.At(s.DepthAt(pu, s.CapDepth()));
    return at.Phi * at.Mn;
}

TEST(StrainCompatibility, BiaxialMeetsTheUniaxialDiagramsOnTheAxes) {
    TGBData r = TextbookColumn();
    r.BeamWidth = 20; // not square, so the two axes differ
    r.SkinBarCount = 4;
    for (long double pu : {-200.0L, 0.001L, 150.0L, 400.0L}) {
        SCOPED_TRACE(testing::Message() << "Pu " << double(pu));
        const TScBiaxial x = Biaxial(r, 100, 0, pu);
        const long double ux = UniaxialAt(r, 0, pu);
        EXPECT_NEAR(double(x.PhiMn), double(ux), double(ux) * 0.001);
        EXPECT_NEAR(double(x.NeutralAxisAngle), 0, 1e-6);
        const TScBiaxial y = Biaxial(r, 0, 100, pu);
        const long double uy = UniaxialAt(r, Pi / 2, pu);
        EXPECT_NEAR(double(y.PhiMn), double(uy), double(uy) * 0.001);
        EXPECT_NEAR(double(y.NeutralAxisAngle), 90, 1e-6);
        EXPECT_NEAR(double(y.Utilization), double(100 * 100 / uy), 0.01);
    }
}

TEST(StrainCompatibility, BiaxialSymmetries) {
    // Four bars on each face (#9 skin bars on the sides fall on the same
    // grid): symmetric about both axes and both diagonals. At 45 degrees the
    // components are equal.
    TGBData square = TextbookColumn();
    square.SkinBarCount = 4;
    square.SkinBarSize = 9;
    const TScBiaxial diagonal = Biaxial(square, 100, 100, 300);
    ASSERT_FALSE(std::isnan(diagonal.PhiMn));
    EXPECT_NEAR(double(diagonal.PhiMnx), double(diagonal.PhiMny), 1e-9 * double(diagonal.PhiMn));
    EXPECT_NEAR(double(diagonal.NeutralAxisAngle), 45, 1e-6);
    // Less than either uniaxial capacity at that load, more than their
    // straight-line interaction.
    const long double u = UniaxialAt(square, 0, 300);
    EXPECT_LT(diagonal.PhiMnx, u);
    EXPECT_GT(diagonal.PhiMnx, u / 2);

    TGBData wide = square;
    wide.BeamWidth = 24;
    wide.SkinBarCount = 2;
    for (auto [mux, muy] : {std::pair{120.0L, 40.0L}, std::pair{30.0L, 90.0L}}) {
        const TScBiaxial a = Biaxial(wide, mux, muy, 200);
        for (auto [sx, sy] : {std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
            const TScBiaxial b = Biaxial(wide, sx * mux, sy * muy, 200);
            EXPECT_NEAR(double(b.PhiMn), double(a.PhiMn), 1e-9 * double(a.PhiMn));
            EXPECT_NEAR(double(b.Utilization), double(a.Utilization), 1e-9);
            EXPECT_NEAR(double(b.PhiMnx), sx * double(a.PhiMnx), 1e-9 * double(a.PhiMn));
        }
        // The moment vector points along the load's.
        EXPECT_NEAR(double(a.PhiMny / a.PhiMnx), double(muy / mux), 1e-9);
    }
}

TEST(StrainCompatibility, NoSolutionOutsideTheAxialRange) {
    const TGBData r = TextbookColumn();
    TScSection s = Section(r);
    const TScBiaxial above = Biaxial(r, 50, 50, s.PhiPnMax + 1);
    EXPECT_TRUE(std::isnan(above.PhiMn));
    EXPECT_TRUE(std::isnan(above.Utilization));
    TGBData calculated = r;
    calculated.Pu = s.PhiPnMax + 1;
    calculated.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(calculated);
    EXPECT_TRUE(sc.Warnings & swAboveMaximum);
    EXPECT_FALSE(sc.BiaxialPasses());
    // The uniaxial capacities at the eccentricity still exist.
    EXPECT_LE(sc.X.AtEccPhiPn, sc.X.PhiPnMax);
    EXPECT_GT(sc.X.AtEccPhiMn, 0);

    calculated.Pu = s.PhiPnt - 1;
    calculated.Calculate();
    EXPECT_TRUE(StrainCompatibility(calculated).Warnings & swBelowTension);
}

TEST(StrainCompatibility, BarsThatDoNotFitGiveNoDiagram) {
    TGBData r;
    r.BeamWidth = 8;
    r.ClearCover = 3;
    r.TopBarSize = r.BottomBarSize = 11;
    r.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(r);
    EXPECT_FALSE(sc.Fits);
    EXPECT_FALSE(sc.X.Valid);
    EXPECT_TRUE(std::isnan(sc.Biaxial.Utilization));
    EXPECT_FALSE(sc.BiaxialPasses());
    ASSERT_FALSE(ScWarningTexts(sc).empty());
    EXPECT_NE(ScWarningTexts(sc)[0].find("does not fit"), std::string::npos);
}

TEST(StrainCompatibility, DegenerateRecordsNeverThrow) {
    TGBData r;
    r.Calculate();
    struct TCase {
        const char* Name;
        void (*Change)(TGBData&);
        uint32_t Warning;
    } const cases[] = {
        {"no bars", [](TGBData& d) { d.TopBarCount = d.BottomBarCount = 0; }, swNoReinforcement},
        {"negative counts", [](TGBData& d) { d.TopBarCount = d.BottomBarCount = -3; },
         swNoReinforcement},
        {"too many bars", [](TGBData& d) { d.SkinBarCount = 1000000; }, swTooManyBars},
        {"no concrete strength", [](TGBData& d) { d.Fc = 0; }, swInvalidSection},
        {"NaN width", [](TGBData& d) { d.BeamDepth = NaN; }, swDoesNotFit},
        {"unknown loads", [](TGBData& d) { d.MuyTotal = NaN; }, swLoadsUnknown},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGBData d = r;
        c.Change(d);
        const TStrainCompatibility sc = StrainCompatibility(d);
        EXPECT_TRUE(sc.Warnings & c.Warning) << sc.Warnings;
        EXPECT_TRUE(std::isnan(sc.Biaxial.Utilization));
        EXPECT_FALSE(ScWarningTexts(sc).empty());
    }
}

} // namespace

namespace {

const TComputationRow* Row(const std::vector<TComputationRow>& rows, const std::string& caption) {
    for (const TComputationRow& row : rows)
        if (row.Caption == caption) return &row;
    ADD_FAILURE() << "no row " << caption;
    static const TComputationRow none;
    return &none;
}

// The rows of the computations list: the ratio turns red above 1.05, the
// biaxial utilisation when the check fails; missing values read "N.A.".
TEST(StrainCompatibility, ComputationRowsMarkWhatDeservesAWord) {
    TGBData r = TextbookColumn();
    r.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(r);
    std::vector<TComputationRow> rows = StrainCompatibilityRows(r, ".");
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[1].Mark, rmHeading);
    const TComputationRow* ratio = Row(rows, "X-axis: Closed form / strain compatibility");
    EXPECT_EQ(ratio->Mark, sc.X.Overstatement > 1.05L ? rmFailing : rmPlain);
    char text[32];
    std::snprintf(text, sizeof text, "%.3Lf ", sc.X.Ratio);
    EXPECT_EQ(ratio->Values.at(0), text);
    std::snprintf(text, sizeof text, "%.2Lf %%", sc.Biaxial.Utilization);
    EXPECT_EQ(Row(rows, "Biaxial Utilization")->Values.at(0), text);
    EXPECT_EQ(Row(rows, "Biaxial Utilization")->Mark, rmPlain);

    // Twice the moments the section carries: the biaxial check fails.
    r.Mux = 2 * sc.Biaxial.PhiMnx;
    r.Muy = 2 * sc.Biaxial.PhiMny;
    r.Calculate();
    rows = StrainCompatibilityRows(r, ",");
    EXPECT_EQ(Row(rows, "Biaxial Utilization")->Mark, rmFailing);
    EXPECT_NE(Row(rows, "Biaxial PhiMn at Pu")->Values.at(0).find(','), std::string::npos);

    r.BeamWidth = 8;
    r.ClearCover = 3;
    r.TopBarSize = r.BottomBarSize = 11;
    r.Calculate();
    rows = StrainCompatibilityRows(r, ".");
    EXPECT_EQ(Row(rows, "X-axis: PhiPn,max")->Values.at(0), "N.A.");
    EXPECT_EQ(Row(rows, "Biaxial Utilization")->Values.at(0), "N.A.");
    EXPECT_EQ(Row(rows, "Biaxial Utilization")->Mark, rmFailing);
}

} // namespace

namespace {

// The stress block of a tilted neutral axis is the rectangle cut by a
// straight line: its force and moments against a fine grid over the section.
TEST(StrainCompatibility, TiltedStressBlockMatchesAGridIntegration) {
    TScSection s;
    s.Set(18, 30, 4, 60, {}); // no bars: only the concrete acts
    const long double fc = 0.85L * 4;
    const int n = 600;
    for (long double degrees : {0.0L, 20.0L, 45.0L, 90.0L, 133.0L, -71.0L, 200.0L}) {
        for (long double c : {2.0L, 9.0L, 25.0L, 40.0L}) {
            SCOPED_TRACE(testing::Message() << double(degrees) << " deg, c " << double(c));
            const long double theta = degrees * Pi / 180;
            s.Aim(theta);
            const TScState at = s.At(c);
            const long double ux = std::sin(theta), uy = std::cos(theta);
            const long double smax = 9 * std::fabs(ux) + 15 * std::fabs(uy);
            const long double a = s.Beta1 * c;
            long double area = 0, qx = 0, qy = 0;
            const long double dx = 18.0L / n, dy = 30.0L / n;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const long double x = -9 + (i + 0.5L) * dx, y = -15 + (j + 0.5L) * dy;
                    if (smax - (x * ux + y * uy) > a) continue;
                    area += dx * dy;
                    qx += x * dx * dy;
                    qy += y * dx * dy;
                }
            EXPECT_NEAR(double(at.Pn), double(fc * area), 0.004 * 18 * 30 * double(fc));
            EXPECT_NEAR(double(at.Mnx), double(fc * qy / 12), 0.004 * 18 * 30 * 15 * double(fc) / 12);
            EXPECT_NEAR(double(at.Mny), double(fc * qx / 12), 0.004 * 18 * 30 * 9 * double(fc) / 12);
        }
    }
}

} // namespace

namespace {

// A neutral axis a hair off a principal direction gives the principal
// direction's actions: no loss of the moments to cancellation.
TEST(StrainCompatibility, NearlyPrincipalDirectionsAreContinuous) {
    TGBData r = TextbookColumn();
    r.BeamWidth = 60;
    r.TopBarCount = r.BottomBarCount = 11;
    TScSection s = Section(r);
    for (long double axis : {0.0L, Pi / 2, Pi, -Pi / 2}) {
        for (long double off : {1e-7L, -1e-9L, 1e-12L}) {
            SCOPED_TRACE(testing::Message() << double(axis) << " + " << double(off));
            for (long double c : {3.0L, 8.0L, 30.0L}) {
                s.Aim(axis);
                const TScState exact = s.At(c);
                s.Aim(axis + off);
                const TScState near = s.At(c);
                const double scale = double(std::fabs(exact.Mn)) + 1;
                EXPECT_NEAR(double(near.Pn), double(exact.Pn), 1e-4 * double(std::fabs(exact.Pn)) + 1e-6);
                EXPECT_NEAR(double(near.Mnx), double(exact.Mnx), 1e-4 * scale);
                EXPECT_NEAR(double(near.Mny), double(exact.Mny), 1e-4 * scale);
            }
        }
    }
}

// Unequal layers yield in pure tension with a moment of their own: a nearly
// axial tension load passes beside the diagram compressed on its side and
// meets the other one, still on its own ray.
TEST(StrainCompatibility, UnsymmetricTensionRayMeetsTheOtherSide) {
    TGBData r = TextbookColumn();
    r.TopBarCount = 2;
    r.BottomBarCount = 6;
    r.Mux = 0;
    r.Muy = 0;
    r.Pu = -200;
    r.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(r);
    ASSERT_TRUE(sc.X.Valid);
    EXPECT_GT(sc.X.Curve[0].PhiMn, 1); // the pure tension point carries a moment
    const long double e = 12 * 0.001L / 200;
    EXPECT_LT(sc.X.AtEccPhiPn, -200);
    EXPECT_GT(sc.X.AtEccPhiPn, sc.X.PhiPnt);
    EXPECT_NEAR(double(12 * sc.X.AtEccPhiMn / -sc.X.AtEccPhiPn), double(e), 1e-9);
}

} // namespace

namespace {

// Below its minimum eccentricity the closed form takes that eccentricity's
// capacity, a point off the ray: the moment ratio is then no measure of
// overstatement, the axial capacities are.
TEST(StrainCompatibility, OverstatementOffTheRayComparesAxialCapacities) {
    TGBData r;
    r.Pu = 2000; // beyond both cut-offs: e = 0.14 in
    r.Calculate();
    const TStrainCompatibility sc = StrainCompatibility(r);
    ASSERT_LT(r.InteractionX.EccDesign, r.InteractionX.Points[2].Ecc);
    EXPECT_GT(sc.X.Ratio, 10); // the literal ratio of the moments
    EXPECT_NEAR(double(sc.X.Overstatement),
                double(r.InteractionX.Points[DesignPoint].PhiPn / sc.X.AtEccPhiPn), 1e-12);
    EXPECT_FALSE(sc.Warnings & swOverstatedX);
    EXPECT_EQ(ScOverstatementText(sc), "");

    // On the ray both measures are one.
    TGBData onRay;
    onRay.Mux = 300;
    onRay.Pu = 500;
    onRay.TopBarSize = onRay.BottomBarSize = 9;
    onRay.Calculate();
    const TStrainCompatibility over = StrainCompatibility(onRay);
    EXPECT_EQ(over.X.Overstatement, over.X.Ratio);
    EXPECT_TRUE(over.Warnings & swOverstatedX);
    EXPECT_NE(ScOverstatementText(over).find("X axis +"), std::string::npos);
}

} // namespace
