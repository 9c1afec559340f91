// Closed-form design P-M interaction diagram of a rectangular section about
// one axis: ten characteristic points, the pure-flexure capacity and the
// capacity at the design eccentricity.
//
// Points 3 to 6 sit at fixed stresses of the extreme tension steel (0, 15, 30
// and 60 ksi). Their expressions carry a strength reduction factor of 0.70,
// rescaled to 0.65 by the factor 0.65 / 0.70.

#include "engine/Arith.h"
#include "engine/DesignSteps.h"

using namespace gbarith;

namespace {

constexpr long double Es = 29000.0L;           // modulus of the reinforcement, ksi
constexpr long double Rescale = 0.65L / 0.70L; // 0.70 basis -> phi = 0.65

// Coefficients of one of the points 3 to 6.
struct TStressPoint {
    long double Fs;        // stress of the extreme tension steel, ksi
    long double Threshold; // regime B when Threshold <= Gamma < 1
    long double Kappa;     // regime B concrete coefficient
    long double CA;        // regime A concrete coefficient
    long double ArmB;      // arm coefficient a, regime B
    long double ArmA;      // arm coefficient a, regime A
    long double MomentB;   // steel moment coefficient of S, regime B
};

constexpr TStressPoint StressPoints[4] = {
    {0.0L, 0.5L, 1.0L, 0.2975L, 0.25L, 0.25L, 10.5L},
    {15.0L, 0.55L, 0.857L, 0.255L, 0.214L, 0.214285L, 13.125L},
    {30.0L, 0.6L, 0.75L, 0.223L, 0.1859L, 0.1859L, 15.75L},
    {60.0L, 0.667L, 0.6L, 0.1785L, 0.15L, 0.148L, 21.0L},
};

// a >= b and a > b where a tie counts within the relative tolerance.
bool AtLeast(long double a, long double b) {
    return a > b || SameValue(a, b);
}
bool Above(long double a, long double b) {
    return a > b && !SameValue(a, b);
}

} // namespace

long double FlexurePhi(long double epsT, long double fy) {
    // Tension-controlled from a net tensile strain of 0.005, compression-
    // controlled up to the yield strain, linear in between.
    const long double epsY = Div(fy, Es);
    if (AtLeast(epsT, 0.005L)) return 0.90L;
    if (Above(epsT, epsY)) return Checked(0.65L + 0.25L * Div(epsT - epsY, 0.005L - epsY));
    return 0.65L;
}

void FillInteraction(const TGBData& r, TInteractionAxis& a, bool yLayout, int32_t midBarCount,
                     long double W, long double D, long double mu) {
    At("EffDepth");
    const long double fc = Checked(r.Fc);
    const long double fy = Checked(r.Fy);
    const long double cc = Checked(r.ClearCover);
    const long double topCount = r.TopBarCount;
    const long double skinCount = r.SkinBarCount;
    auto& P = a.Points;

    // 1. Design moment: magnitude, at least 0.001 kip-ft.
    At("EccDesign");
    long double Mu = std::fabs(Checked(mu));
    if (Mu < 0.001L) Mu = 0.001L;

    // 2. Geometry. The effective depth ignores the stirrup.
    const TBarEntry mainBar = r.GetBar(r.TopBarSize);
    const TBarEntry skinBar = r.GetBar(r.SkinBarSize);
    const long double db = mainBar.Dia;
    At("EffDepth");
    a.EffDepth = Checked(D - cc - db / 2.0L);
    At("Gamma");
    a.Gamma = Div(D - 2.0L * cc, D);
    const long double gamma = a.Gamma;

    // 3. Depth factor of the equivalent stress block.
    At("Beta1");
    if (fc <= 4.0L) {
        a.Beta1 = 0.85L;
    } else {
        const long double v = 0.85L - 0.05L * (fc - 4.0L);
        a.Beta1 = v > 0.65L ? v : 0.65L;
    }
    const long double beta1 = a.Beta1;

    // 4. Areas.
    a.MainBarArea = mainBar.Area;
    a.SkinBarArea = skinBar.Area;
    At("AsTotal");
    a.AsTotal = Checked(2.0L * topCount * a.MainBarArea + skinCount * a.SkinBarArea);
    At("Ag");
    a.Ag = Checked(D * W);
    const long double Ag = a.Ag;

    // 5. Steel ratios. About X the top and bottom layers are the extreme
    // layers and the skin bars lie between; about Y the extreme layers are the
    // four corner bars and the skin bars, the other main bars lie between.
    At("RhoEnd");
    a.RhoEnd = yLayout ? Div(4.0L * a.MainBarArea + skinCount * a.SkinBarArea, Ag)
                       : Div(2.0L * topCount * a.MainBarArea, Ag);
    At("RhoMid");
    a.RhoMid = yLayout ? Div((2.0L * topCount - 4.0L) * a.MainBarArea, Ag)
                       : Div(skinCount * a.SkinBarArea, Ag);
    At("RhoTotal");
    a.RhoTotal = Checked(a.RhoEnd + a.RhoMid);
    const long double rhoEnd = a.RhoEnd, rhoMid = a.RhoMid, rhoTotal = a.RhoTotal;

    // 6. Steel on each face in pure flexure: the extreme layer and half of
    // the intermediate bars.
    a.MidTensionShare = midBarCount == 0 ? 0.0L : 0.5L;
    At("AsFlex");
    a.AsFlex = Checked(Ag * (rhoEnd + a.MidTensionShare * rhoMid) / 2.0L);

    // 7. Pure flexure of the doubly reinforced section: compression steel at
    // the cover depth with its elastic stress, tension steel at EffDepth.
    a.EpsCu = 0.003L;
    {
        At("CFlex");
        const long double A = 0.85L * fc * beta1 * W;
        const long double B = a.AsFlex * (Es * a.EpsCu - fy);
        const long double K = -Es * a.EpsCu * a.AsFlex * cc;
        a.CFlex = Div(-B + Sqrt(B * B - 4.0L * A * K), 2.0L * A);
    }
    At("AFlex");
    a.AFlex = Checked(beta1 * a.CFlex);
    At("EpsComp");
    a.EpsComp = Div(a.EpsCu * (a.CFlex - cc), a.CFlex);
    At("FsComp");
    a.FsComp = Checked(Es * a.EpsComp);
    if (a.FsComp > fy) a.FsComp = fy;
    At("AsCompEquiv");
    a.AsCompEquiv = Div(a.AsFlex * a.FsComp, fy);
    At("AsNet");
    a.AsNet = Checked(a.AsFlex - a.AsCompEquiv);
    At("EpsT");
    a.EpsT = Div(a.EpsCu * (a.EffDepth - a.CFlex), a.CFlex);
    At("PhiFlex");
    a.PhiFlex = FlexurePhi(a.EpsT, fy);
    if (a.FsComp >= 0.0L) {
        At("PhiMnFlex");
        a.PhiMnFlex = Div(a.PhiFlex * (a.AsNet * fy * (a.EffDepth - a.AFlex / 2.0L) +
                                       a.AsFlex * a.FsComp * (a.EffDepth - cc)),
                          12.0L);
    } else {
        // The compression-face steel is in tension: singly reinforced.
        At("CFlexSingle");
        a.CFlexSingle = Div(Div(a.AsFlex * fy, 0.85L * fc * W), beta1);
        At("AFlexSingle");
        a.AFlexSingle = Checked(beta1 * a.CFlexSingle);
        At("PhiMnFlex");
        a.PhiMnFlex = Div(a.PhiFlex * a.AsFlex * fy * (a.EffDepth - a.AFlexSingle / 2.0L), 12.0L);
    }

    // 8. Effectiveness of the intermediate bars by their number.
    if (midBarCount <= 6)
        a.MidCountFactor = 0.0L;
    else if (midBarCount == 8)
        a.MidCountFactor = 0.33L;
    else if (midBarCount == 10)
        a.MidCountFactor = 0.5L;
    else
        a.MidCountFactor = 1.0L;

    // 9. Moment factors of the intermediate bars for points 3 to 6.
    long double* const midMoment[4] = {&a.MidMomentFactor0, &a.MidMomentFactor15,
                                       &a.MidMomentFactor30, &a.MidMomentFactor60};
    {
        long double f[4];
        if (midBarCount <= 2) {
            f[0] = f[1] = f[2] = f[3] = 0.0L;
        } else if (r.SkinBarCount == 4) {
            f[0] = f[1] = f[2] = f[3] = 0.33L;
        } else if (r.SkinBarCount == 6) {
            f[0] = f[1] = f[2] = f[3] = 0.5L;
        } else {
            auto capped = [](long double v) { return v >= 0.37L ? 0.37L : v; };
            f[0] = capped(0.19L + 0.28L * gamma);
            f[1] = capped(0.19L + 0.25L * gamma);
            f[2] = capped(0.19L + 0.24L * gamma);
            f[3] = capped(0.32L + 0.22L * (gamma - 0.6L));
        }
        At("MidMomentFactor0");
        for (int i = 0; i < 4; ++i)
            *midMoment[i] = Checked(f[i]);
    }

    // 10. Pure axial compression (steel at 60 ksi), its 80 % limit.
    AtPoint(0, "PhiPn");
    P[0].PhiPn = Checked(Rescale * Ag * (0.595L * fc * (1.0L - rhoTotal) + 42.0L * rhoTotal));
    P[0].PhiMn = 0.0L;
    AtPoint(1, "PhiPn");
    P[1].PhiPn = Checked(0.8L * P[0].PhiPn);
    P[1].PhiMn = 0.0L;
    AtPoint(2, "PhiPn");
    P[2].PhiPn = Checked(0.8L * P[0].PhiPn);

    // 11. Points 3 to 6 at fixed stresses of the extreme tension steel.
    long double* const concTerm[4] = {&a.ConcTerm0, &a.ConcTerm15, &a.ConcTerm30, &a.ConcTerm60};
    long double* const steelTerm[4] = {&a.SteelTerm0, &a.SteelTerm15, &a.SteelTerm30,
                                       &a.SteelTerm60};
    const char* const concName[4] = {"ConcTerm0", "ConcTerm15", "ConcTerm30", "ConcTerm60"};
    const char* const steelName[4] = {"SteelTerm0", "SteelTerm15", "SteelTerm30", "SteelTerm60"};
    const long double mcf = a.MidCountFactor;
    for (int i = 0; i < 4; ++i) {
        const TStressPoint& k = StressPoints[i];
        const long double gp1 = gamma + 1.0L;
        const bool regimeB = k.Threshold <= gamma && gamma < 1.0L;

        // Concrete term.
        At(concName[i]);
        const long double kb = k.Kappa * beta1 * gp1;
        const long double conc =
            regimeB ? Checked(0.2975L * fc * Ag *
                              ((kb - rhoEnd) - Div(rhoMid * (kb - 1.0L + gamma), gamma)))
                    : Checked(k.CA * fc * beta1 * gp1 * Ag);
        *concTerm[i] = conc;

        // Steel term; regime A works with the steel stress term G.
        At(steelName[i]);
        long double steel, G = 0.0L;
        if (regimeB) {
            switch (i) {
            case 0:
                steel = 21.0L * Ag * (rhoEnd + rhoMid * gamma * (2.7L - 1.4L * gamma));
                break;
            case 1:
                steel = 15.75L * Ag * (rhoEnd + rhoMid * (gamma + 0.5L));
                break;
            case 2:
                steel = 10.5L * Ag * (rhoEnd + 1.8L * gamma * rhoMid);
                break;
            default:
                steel = 7.5L * Ag * rhoMid * (3.6L * gamma - 2.4L);
                break;
            }
        } else {
            G = Div((174.0L + k.Fs) * gamma - k.Fs, gp1) - 0.85L * fc;
            long double R;
            switch (i) {
            case 0:
            case 1:
                R = rhoTotal;
                break;
            case 2:
                R = rhoEnd + rhoMid / 3.0L;
                break;
            default:
                R = rhoEnd + mcf * rhoMid / 2.0L;
                break;
            }
            steel = 0.35L * R * (G - k.Fs) * Ag;
        }
        steel = *steelTerm[i] = Checked(steel);

        // Without intermediate bars point 6 is the balanced point of step 13.
        if (i == 3 && midBarCount == 0) break;
        AtPoint(3 + i, "PhiPn");
        P[3 + i].PhiPn = Checked(Rescale * (conc + steel));

        // Moment: the concrete force about mid-depth plus the steel moment S.
        AtPoint(3 + i, "PhiMn");
        long double arm, S;
        if (regimeB) {
            arm = k.ArmB;
            S = k.MomentB * gamma * D * Ag * (rhoEnd + mcf * *midMoment[i] * rhoMid);
        } else {
            arm = k.ArmA;
            switch (i) {
            case 0:
                S = Div(0.5L * gamma * D * steel * rhoEnd, rhoTotal);
                break;
            case 1:
                S = 0.175L * gamma * D * Ag * rhoEnd * (G + 15.0L);
                break;
            case 2:
                S = 0.175L * gamma * D * Ag * (rhoEnd + mcf * rhoMid / 2.0L) * (G + 30.0L);
                break;
            default:
                S = 0.175L * gamma * D * Ag * (rhoEnd + mcf * rhoMid / 3.0L) * (G + 60.0L);
                break;
            }
        }
        S = Checked(S);
        P[3 + i].PhiMn = Checked(Rescale * ((0.5L - arm * beta1 * gp1) * conc * D + S) / 12.0L);
    }

    // 12. Minimum eccentricity: on the line from (0, P0) to (M3, P3) at 0.8 P0.
    AtPoint(2, "PhiMn");
    P[2].PhiMn = Div(0.2L * P[0].PhiPn * P[3].PhiMn, P[0].PhiPn - P[3].PhiPn);

    // 13. Balanced point without intermediate bars, with the actual fy and
    // phi = 0.65 applied directly.
    if (midBarCount == 0) {
        AtPoint(6, "PhiPn");
        const long double cb = Div(87.0L * a.EffDepth, fy + 87.0L); // balanced neutral axis
        const long double Cc = 0.85L * fc * W * beta1 * cb;         // concrete force
        const long double h2 = D / 2.0L - cc;                       // bar lever about mid-depth
        const long double half = a.AsTotal / 2.0L;
        P[6].PhiPn = Checked(0.65L * (Cc + (fy - 0.85L * fc) * half - fy * half));
        AtPoint(6, "PhiMn");
        P[6].PhiMn = Checked(0.65L *
                             (Cc * (a.EffDepth - beta1 * cb / 2.0L - h2) +
                              (fy - 0.85L * fc) * half * (a.EffDepth - cc - h2) + fy * half * h2) /
                             12.0L);
    }

    // 14. Point 7 at 0.1 f'c Ag on the line from point 6 to point 8 (pure
    // moment); point 9 pure axial tension.
    P[8].PhiPn = 0.0L;
    P[8].PhiMn = a.PhiMnFlex;
    AtPoint(7, "PhiPn");
    P[7].PhiPn = Checked(0.1L * fc * Ag);
    AtPoint(7, "PhiMn");
    P[7].PhiMn = Checked(P[6].PhiMn + Div((P[7].PhiPn - P[6].PhiPn) * (P[8].PhiMn - P[6].PhiMn),
                                          P[8].PhiPn - P[6].PhiPn));
    AtPoint(9, "PhiPn");
    P[9].PhiPn = Checked(-0.9L * fy * a.AsTotal);
    P[9].PhiMn = 0.0L;

    // 15. Eccentricities.
    for (int k = 0; k <= 9; ++k) {
        if (k == 0 || k == 1 || k == 9)
            P[k].Ecc = 0.0L;
        else if (k == 8)
            P[k].Ecc = NaN;
        else {
            AtPoint(k, "Ecc");
            P[k].Ecc = Div(12.0L * P[k].PhiMn, P[k].PhiPn);
        }
    }

    // 16. Capacity at the design eccentricity, where the ray P = 12 M / e
    // meets the diagram.
    At("EccDesign");
    const long double e = a.EccDesign = std::fabs(Div(12.0L * Mu, r.Pu));
    AtPoint(10, "PhiMn");
    const bool tension = r.Pu < 0.0L && !SameValue(r.Pu, 0.0L);
    auto ecc = [&P](int k) { return P[k].Ecc; };
    auto M = [&P](int k) { return P[k].PhiMn; };
    long double m10;
    if (tension) {
        // On the line from point 8 to point 9.
        m10 = Div(M(8), 1.0L - Div(12.0L * (M(9) - M(8)), std::fabs(P[9].PhiPn) * e));
    } else if (e <= ecc(2)) {
        m10 = Above(e, 0.001L) ? M(2) : 0.0L;
    } else if (e <= ecc(3)) {
        m10 = M(2) + Div((e - ecc(2)) * (M(3) - M(2)), ecc(3) - ecc(2));
    } else if (e <= ecc(4)) {
        m10 = M(3) + Div((e - ecc(3)) * (M(4) - M(3)), ecc(4) - ecc(3));
    } else if (e <= ecc(5)) {
        m10 = M(4) + Div((e - ecc(4)) * (M(5) - M(4)), ecc(5) - ecc(4));
    } else if (e <= ecc(6)) {
        m10 = M(5) + Div((e - ecc(5)) * (M(6) - M(5)), ecc(6) - ecc(5));
    } else if (e <= ecc(7)) {
        // Intersection of the ray with the straight segment from point 7 to
        // point 6: M = M7 + t (M6 - M7), P = P7 + t (P6 - P7).
        const long double P6 = P[6].PhiPn, P7 = P[7].PhiPn;
        const long double t = Div(e * P7 - 12.0L * M(7), 12.0L * (M(6) - M(7)) - e * (P6 - P7));
        m10 = M(7) + t * (M(6) - M(7));
    } else {
        // On the segment from point 7 to point 8 (P8 = 0).
        m10 = Div(M(8), 1.0L - Div(Div(12.0L, e) * (M(7) - M(8)), P[7].PhiPn));
    }
    P[10].PhiMn = Checked(m10);
    AtPoint(10, "PhiPn");
    P[10].PhiPn = (!tension && e < ecc(2)) ? P[2].PhiPn : Div(12.0L * P[10].PhiMn, e);
    P[10].Ecc = e <= 99999.99L ? e : NaN;
}
