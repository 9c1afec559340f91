#include "engine/StrainCompatibility.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "units/ConvertUnits.h"
#include "units/NumberText.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double StressBlock = 0.85L;
constexpr long double PhiCompression = 0.65L;
constexpr long double PhiTension = 0.90L;
constexpr long double CapFactor = 0.80L;
constexpr long double MinDesignMoment = 0.001L; // kip-ft, as the closed form takes it
constexpr size_t MaxBars = 5000;
constexpr int MaxIterations = 300;

bool Finite(long double v) {
    return std::isfinite(v);
}

long double Beta1Of(long double fc) {
    if (fc <= 4.0L) return 0.85L;
    return std::max(0.65L, 0.85L - 0.05L * (fc - 4.0L));
}

// A root of f between lo and hi, where f(lo) <= 0 <= f(hi): regula falsi
// with the Illinois correction, falling back on halving when the bracket
// does not shrink fast enough (the functions have kinks where bars yield).
template <class F>
long double Root(F&& f, long double lo, long double hi, long double flo, long double fhi) {
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    int side = 0;
    long double width = hi - lo;
    for (int i = 0; i < MaxIterations; ++i) {
        long double x = hi - fhi * (hi - lo) / (fhi - flo);
        if (!(x > lo && x < hi)) x = lo + (hi - lo) / 2;
        const long double fx = f(x);
        if (fx == 0) return x;
        if (fx > 0) {
            hi = x;
            fhi = fx;
            if (side == 1) flo /= 2;
            side = 1;
        } else {
            lo = x;
            flo = fx;
            if (side == -1) fhi /= 2;
            side = -1;
        }
        const long double now = hi - lo;
        if (now <= 1e-13L * std::max(1.0L, std::fabs(hi))) break;
        if (now > width / 2 && i % 3 == 2) { // too slow: halve once
            const long double m = lo + now / 2;
            const long double fm = f(m);
            if (fm == 0) return m;
            if (fm > 0) {
                hi = m;
                fhi = fm;
            } else {
                lo = m;
                flo = fm;
            }
            side = 0;
        }
        if (i % 3 == 2) width = hi - lo;
    }
    return std::fabs(flo) < std::fabs(fhi) ? lo : hi;
}

// The first root in depth of f between lo and hi, where f(lo) <= 0 <= f(hi).
// A bar entering the stress block makes the actions jump, so the same value
// can be met more than once; the pieces between those depths are searched in
// order, and a jump across zero counts as the crossing at its depth.
template <class F>
long double FirstRoot(const TScSection& section, F&& f, long double lo, long double hi,
                      long double flo, long double fhi) {
    long double x = lo, fx = flo;
    for (long double b; fx < 0 && Finite(b = section.NextBlockEntry(x, hi));) {
        const long double before = b * (1 - 1e-15L); // the limit from below
        if (before > x) {
            const long double fb = f(before);
            if (fb >= 0) return Root(f, x, before, fx, fb);
        }
        const long double fb = f(b);
        if (fb >= 0) return b;
        x = b;
        fx = fb;
    }
    return Root(f, x, hi, fx, fhi);
}

} // namespace

bool ReinforcementFits(const TGBData& r) {
    const long double b = r.BeamWidth, h = r.BeamDepth, cover = r.ClearCover;
    const long double dT = r.GetBar(r.TopBarSize).Dia;
    const long double dB = r.GetBar(r.BottomBarSize).Dia;
    return b - cover - dT - dB > cover + dT + dB && h - cover - dT - dB > cover + dT + dB;
}

// --- The section --------------------------------------------------------------------

void TScSection::Set(long double b, long double h, long double fc, long double fy,
                     const std::vector<TScBar>& bars) {
    B = b;
    H = h;
    Fc = fc;
    Fy = fy;
    Beta1 = Beta1Of(fc);
    EpsY = fy / ScEs;
    Bars = bars;
    Layers.clear();
    Layers.reserve(Bars.size());
    Ast = 0;
    for (const TScBar& bar : Bars)
        Ast += bar.Area;
    Po = StressBlock * Fc * (B * H - Ast) + Fy * Ast;
    PhiPnMax = CapFactor * PhiCompression * Po;
    PhiPnt = -PhiTension * Fy * Ast;
    Aim(0);
}

bool TScSection::Build(const TGBData& r, uint32_t& why) {
    const long double b = r.BeamWidth, h = r.BeamDepth, fc = r.Fc, fy = r.Fy;
    const long double cc = r.ClearCover;
    if (!(Finite(b) && Finite(h) && Finite(fc) && Finite(fy) && Finite(cc)) || b <= 0 ||
        h <= 0 || fc <= 0 || fy <= 0 || cc < 0) {
        why |= swInvalidSection;
        return false;
    }
    const long double ds = r.GetBar(r.StirrupBarSize).Dia;
    const TBarEntry top = r.GetBar(r.TopBarSize);
    const TBarEntry bottom = r.GetBar(r.BottomBarSize);
    const TBarEntry skin = r.GetBar(r.SkinBarSize);
    const int64_t nt = std::max<int64_t>(0, r.TopBarCount);
    const int64_t nb = std::max<int64_t>(0, r.BottomBarCount);
    const int64_t nk = std::max<int64_t>(0, r.SkinBarCount);
    if (uint64_t(nt + nb + nk) > MaxBars) {
        why |= swTooManyBars;
        return false;
    }

    std::vector<TScBar> bars;
    bars.reserve(size_t(nt + nb + nk));
    // A layer of n bars evenly across the width between the stirrup's sides.
    auto layer = [&](int64_t n, long double dia, long double area, long double y) {
        const long double edge = b / 2 - cc - ds - dia / 2;
        for (int64_t i = 0; i < n; ++i) {
            const long double x = n == 1 ? 0.0L : -edge + 2 * edge * i / (n - 1);
            bars.push_back({x, y, area});
        }
    };
    const long double yTop = h / 2 - cc - ds - static_cast<long double>(top.Dia) / 2;
    const long double yBottom = -h / 2 + cc + ds + static_cast<long double>(bottom.Dia) / 2;
    layer(nt, top.Dia, top.Area, yTop);
    layer(nb, bottom.Dia, bottom.Area, yBottom);
    // Skin bars on both side faces between the two layers.
    const long double xSkin = b / 2 - cc - ds - static_cast<long double>(skin.Dia) / 2;
    for (const auto& [count, x] : {std::pair{(nk + 1) / 2, -xSkin}, std::pair{nk / 2, xSkin}})
        for (int64_t j = 1; j <= count; ++j)
            bars.push_back({x, yBottom + (yTop - yBottom) * j / (count + 1), skin.Area});

    for (const TScBar& bar : bars) {
        if (!(std::fabs(bar.X) <= b / 2 && std::fabs(bar.Y) <= h / 2)) {
            why |= swBarOutside;
            return false;
        }
    }
    Set(b, h, fc, fy, bars);
    if (!(Ast > 0)) {
        why |= swNoReinforcement;
        return false;
    }
    return true;
}

void TScSection::Aim(long double theta) {
    Theta = theta;
    Ux = std::sin(theta);
    Uy = std::cos(theta);
    // The four principal directions exactly, so that bars of one layer merge.
    if (std::fabs(Ux) < 1e-15L) Ux = 0;
    if (std::fabs(Uy) < 1e-15L) Uy = 0;
    Smax = B / 2 * std::fabs(Ux) + H / 2 * std::fabs(Uy);
    const long double cx[4] = {-B / 2, B / 2, B / 2, -B / 2};
    const long double cy[4] = {-H / 2, -H / 2, H / 2, H / 2};
    for (int i = 0; i < 4; ++i)
        CornerS[i] = cx[i] * Ux + cy[i] * Uy;
    Layers.clear();
    for (const TScBar& bar : Bars)
        Layers.push_back({bar.X * Ux + bar.Y * Uy, bar.X * Uy - bar.Y * Ux, bar.Area, 0});
    long double lowest = 0;
    if (Ux == 0 || Uy == 0) {
        // About a principal axis whole rows of bars strain alike: one layer
        // each, its T the area-weighted mean.
        std::sort(Layers.begin(), Layers.end(),
                  [](const TLayer& a, const TLayer& b) { return a.S < b.S; });
        size_t n = 0;
        for (size_t i = 0; i < Layers.size(); ++i) {
            if (n > 0 && std::fabs(Layers[i].S - Layers[n - 1].S) <= 1e-12L * (B + H)) {
                TLayer& m = Layers[n - 1];
                const long double area = m.Area + Layers[i].Area;
                m.T = (m.T * m.Area + Layers[i].T * Layers[i].Area) / area;
                m.Area = area;
            } else {
                Layers[n++] = Layers[i];
            }
        }
        Layers.resize(n);
        if (n > 0) lowest = Layers.front().S;
    } else {
        for (size_t i = 0; i < Layers.size(); ++i)
            if (i == 0 || Layers[i].S < lowest) lowest = Layers[i].S;
    }
    DepthMax = Layers.empty() ? 0 : Smax - lowest;
    for (TLayer& layer : Layers)
        layer.Entry = (Smax - layer.S) / Beta1;
}


TScState TScSection::At(long double c) const {
    const long double a = c > 0 ? Beta1 * c : 0;
    const long double fcBlock = StressBlock * Fc;

    // The stress block: the part of the rectangle with u.p >= Smax - a.
    long double area = 0, qx = 0, qy = 0; // area and its first moments about the y and x axes
    if (a >= 2 * Smax) {
        area = B * H;
    } else if (a > 0 && (Ux == 0 || Uy == 0)) {
        // Bending about a principal axis: a strip across the section.
        const long double across = Ux == 0 ? B : H;
        area = across * a;
        const long double arm = Smax - a / 2; // centroid along the compression direction
        qx = area * arm * Ux;
        qy = area * arm * Uy;
    } else if (a > 0) {
        // The rectangle clipped by the line u.p = Smax - a, then the area and
        // first moments of that polygon. (Working from the compressed corner
        // with triangles would divide by the small component of a nearly
        // principal direction and lose the moments to cancellation.)
        const long double level = Smax - a;
        const long double cx[4] = {-B / 2, B / 2, B / 2, -B / 2};
        const long double cy[4] = {-H / 2, -H / 2, H / 2, H / 2};
        long double px[6], py[6];
        int n = 0;
        long double si = CornerS[0] - level;
        for (int i = 0; i < 4; ++i) {
            const int j = i == 3 ? 0 : i + 1;
            const long double sj = CornerS[j] - level;
            if (si >= 0) {
                px[n] = cx[i];
                py[n++] = cy[i];
            }
            if ((si >= 0) != (sj >= 0)) {
                const long double t = si / (si - sj);
                px[n] = cx[i] + t * (cx[j] - cx[i]);
                py[n++] = cy[i] + t * (cy[j] - cy[i]);
            }
            si = sj;
        }
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            const long double cross = px[i] * py[j] - px[j] * py[i];
            area += cross;
            qx += (px[i] + px[j]) * cross;
            qy += (py[i] + py[j]) * cross;
        }
        area /= 2;
        qx /= 6;
        qy /= 6;
    }
    long double P = fcBlock * area;
    long double Mx = fcBlock * qy; // kip-in
    long double My = fcBlock * qx;

    // The bars, layer by layer; along (S) and square to (T) the direction.
    const long double fy = Fy;
    const long double inverse = c > 0 ? 1 / c : 0;
    const long double k = ScEs * ScEpsCu * inverse; // stress per inch of c - depth
    long double ms = 0, mt = 0;
    for (const TLayer& layer : Layers) {
        const long double depth = Smax - layer.S;
        long double fs = -fy;
        if (c > 0) {
            fs = std::clamp(k * (c - depth), -fy, fy);
            if (depth <= a) fs -= fcBlock;
        }
        const long double f = layer.Area * fs;
        P += f;
        ms += f * layer.S;
        mt += f * layer.T;
    }
    // Back from (S, T) to (x, y): x = S Ux + T Uy, y = S Uy - T Ux.
    Mx += ms * Uy - mt * Ux;
    My += ms * Ux + mt * Uy;

    TScState s;
    s.Pn = P;
    constexpr long double PerFoot = 1 / 12.0L;
    s.Mnx = Mx * PerFoot;
    s.Mny = My * PerFoot;
    s.Mn = (Mx * Uy + My * Ux) * PerFoot;
    const long double epsY = EpsY;
    s.EpsT = c > 0 ? ScEpsCu * (DepthMax - c) * inverse : HUGE_VALL;
    if (s.EpsT <= epsY)
        s.Phi = PhiCompression;
    else if (s.EpsT >= epsY + 0.003L)
        s.Phi = PhiTension;
    else
        s.Phi = PhiCompression + (PhiTension - PhiCompression) / 0.003L * (s.EpsT - epsY);
    return s;
}

long double TScSection::CapDepth() const {
    auto f = [this](long double c) {
        const TScState s = At(c);
        return s.Phi * s.Pn - PhiPnMax;
    };
    const long double flo = f(0);
    long double hi = std::max(2 * Smax, 1e-6L);
    long double lo = 0, fl = flo, fhi = f(hi);
    for (int i = 0; fhi < 0; ++i) {
        if (i > 200 || !Finite(fhi)) return NaN;
        lo = hi;
        fl = fhi;
        hi *= 2;
        fhi = f(hi);
    }
    if (!(fl <= 0)) return NaN;
    return FirstRoot(*this, f, lo, hi, fl, fhi);
}

long double TScSection::NextBlockEntry(long double after, long double before) const {
    long double next = NaN;
    for (const TLayer& layer : Layers)
        if (layer.Entry > after && layer.Entry < before && !(layer.Entry >= next))
            next = layer.Entry;
    return next;
}

long double TScSection::DepthAt(long double phiPn, long double capDepth) const {
    if (!(phiPn >= PhiPnt && phiPn <= PhiPnMax) || !Finite(capDepth)) return NaN;
    auto f = [this, phiPn](long double c) {
        const TScState s = At(c);
        return s.Phi * s.Pn - phiPn;
    };
    return FirstRoot(*this, f, 0, capDepth, f(0), std::max(0.0L, f(capDepth)));
}

// --- Uniaxial diagrams -------------------------------------------------------------------

void FillScAxis(TScSection& section, long double theta, long double pu, long double mu,
                TScAxis& axis) {
    axis = TScAxis{};
    section.Aim(theta);
    axis.PhiPnMax = section.PhiPnMax;
    axis.PhiPnt = section.PhiPnt;
    const long double cap = section.CapDepth();
    if (!Finite(cap)) return;
    const TScState top = section.At(cap);
    const long double mCap = top.Phi * top.Mn;

    // The curve from pure tension (c = 0) to the cut-off, denser where the
    // neutral axis is shallow and the diagram turns fastest.
    std::array<long double, ScCurvePointCount> depth;
    for (int k = 0; k < ScCurvePointCount; ++k) {
        const long double t = static_cast<long double>(k) / (ScCurvePointCount - 1);
        depth[size_t(k)] = cap * t * t;
        const TScState s = section.At(depth[size_t(k)]);
        axis.Curve[size_t(k)] = {s.Phi * s.Pn, s.Phi * s.Mn};
    }
    depth.back() = cap;
    axis.Curve.back() = {section.PhiPnMax, mCap};
    axis.CurveCount = ScCurvePointCount;

    // Where g, negative at pure tension, first turns positive along the
    // curve: bracketed by two neighbouring points or a bar entering the
    // stress block between them, then solved exactly.
    auto first = [&](auto&& g, auto&& valueAt) -> TScState {
        long double prev = valueAt(axis.Curve[0]);
        long double entry = section.NextBlockEntry(0, cap); // where the actions jump
        for (int k = 1; k < ScCurvePointCount; ++k) {
            const long double hi = depth[size_t(k)];
            long double x = depth[size_t(k - 1)], fx = prev;
            for (; Finite(entry) && entry < hi; entry = section.NextBlockEntry(entry, cap)) {
                if (!(entry > x)) continue;
                const long double before = entry * (1 - 1e-15L); // the limit from below
                if (before > x) {
                    const long double fb = g(before);
                    if (fb >= 0) return section.At(Root(g, x, before, fx, fb));
                }
                const long double fe = g(entry);
                if (fe >= 0) return section.At(entry); // a jump across zero
                x = entry;
                fx = fe;
            }
            const long double now = valueAt(axis.Curve[size_t(k)]);
            if (now >= 0) return section.At(Root(g, x, hi, fx, now));
            prev = now;
        }
        return section.At(cap);
    };

    const TScState flexure = first(
        [&](long double c) {
            const TScState s = section.At(c);
            return s.Phi * s.Pn;
        },
        [](const TScPoint& p) { return p.PhiPn; });
    axis.PhiMnPure = flexure.Phi * flexure.Mn;

    if (Finite(pu) && Finite(mu)) {
        const long double m = std::max(std::fabs(mu), MinDesignMoment);
        if (pu > 0 && pu * mCap >= section.PhiPnMax * m) {
            // The ray meets the cut-off.
            axis.AtEccPhiPn = section.PhiPnMax;
            axis.AtEccPhiMn = section.PhiPnMax * m / pu;
        } else {
            // The curve crosses the ray where P m - M pu turns positive.
            auto ray = [&](const TScState& at, long double sign) {
                return at.Phi * (at.Pn * m - sign * at.Mn * pu);
            };
            if (ray(section.At(0), 1) < 0) {
                const TScState s = first([&](long double c) { return ray(section.At(c), 1); },
                                         [&](const TScPoint& p) { return p.PhiPn * m - p.PhiMn * pu; });
                axis.AtEccPhiPn = s.Phi * s.Pn;
                axis.AtEccPhiMn = s.Phi * s.Mn;
            } else {
                // An unsymmetric section yields in pure tension with a moment
                // of its own: a nearly axial tension ray passes beside this
                // diagram and meets the one compressed on the other side.
                section.Aim(theta + Pi);
                const long double other = section.CapDepth();
                long double lo = 0, flo = -ray(section.At(0), -1);
                for (int k = 1; Finite(other) && k < ScCurvePointCount; ++k) {
                    const long double t = static_cast<long double>(k) / (ScCurvePointCount - 1);
                    const long double hi = other * t * t, fhi = -ray(section.At(hi), -1);
                    if (fhi >= 0) {
                        const TScState s = section.At(FirstRoot(
                            section, [&](long double c) { return -ray(section.At(c), -1); }, lo,
                            hi, flo, fhi));
                        axis.AtEccPhiPn = s.Phi * s.Pn;
                        axis.AtEccPhiMn = -s.Phi * s.Mn;
                        break;
                    }
                    lo = hi;
                    flo = fhi;
                }
                section.Aim(theta);
            }
        }
    }
    axis.Valid = true;
}

// --- Biaxial capacity ---------------------------------------------------------------------

namespace {

// The design strength at phiPn = pu in the direction of the moment vector
// (mux, muy): the neutral-axis angle turns until the resulting moment vector
// points along the load's, the depth solving phiPn = pu at every angle.
bool SolveBiaxial(TScSection& section, long double pu, long double mux, long double muy,
                  TScBiaxial& out, uint32_t& why) {
    if (pu > section.PhiPnMax) {
        why |= swAboveMaximum;
        return false;
    }
    if (pu < section.PhiPnt) {
        why |= swBelowTension;
        return false;
    }
    const long double mu = std::hypot(mux, muy);
    const long double psi = mu > 0 ? std::atan2(muy, mux) : 0.0L;

    long double guess = 0; // the depth found last: a close start for the next angle
    TScState state{};
    const long double atTension = section.PhiPnt - pu; // phiPn - pu at c = 0
    // The angle between the moment vector and the load's at a neutral-axis angle.
    auto offset = [&](long double theta) {
        section.Aim(theta);
        auto f = [&](long double c) {
            const TScState at = section.At(c);
            return at.Phi * at.Pn - pu;
        };
        long double lo = 0, flo = atTension, hi, fhi;
        if (guess > 0) {
            // Step out from the last depth until phiPn - pu changes sign.
            long double step = guess / 50;
            const long double x = guess, fx = f(x);
            if (fx < 0) {
                lo = x;
                flo = fx;
                for (hi = x + step; (fhi = f(hi)) < 0; hi += step) {
                    if (!Finite(fhi) || step > 1e9L) return NaN;
                    lo = hi;
                    flo = fhi;
                    step *= 4;
                }
            } else {
                hi = x;
                fhi = fx;
                for (lo = x - step; lo > 0 && (flo = f(lo)) > 0; lo -= step) {
                    hi = lo;
                    fhi = flo;
                    step *= 4;
                }
                if (lo <= 0) {
                    lo = 0;
                    flo = atTension;
                }
            }
        } else {
            hi = std::max(section.ExtremeBarDepth(), 1e-6L);
            for (int i = 0; (fhi = f(hi)) < 0; ++i) {
                if (i > 200 || !Finite(fhi)) return NaN;
                lo = hi;
                flo = fhi;
                hi *= 2;
            }
        }
        const long double c = FirstRoot(section, f, lo, hi, flo, fhi);
        guess = c;
        state = section.At(c);
        const long double across = -state.Mnx * section.DirectionX() + state.Mny * section.DirectionY();
        return theta + std::atan2(across, state.Mn) - psi;
    };

    // Secant steps from the load's own angle, kept inside a bracket once one
    // is known; halving where a step would leave it.
    constexpr long double Tolerance = 1e-10L; // radians: the moment vector within 1e-10 M
    long double t0 = psi, g0 = offset(t0);
    if (!Finite(g0)) {
        why |= swNoConvergence;
        return false;
    }
    long double lo = psi - Pi / 2, hi = psi + Pi / 2;
    // The closest angles known to fall short (lo) and to overshoot (hi).
    bool haveLo = false, haveHi = false;
    long double glo = 0, ghi = 0;
    auto note = [&](long double t, long double g) {
        if (g < 0 && (!haveLo || t > lo)) {
            lo = t;
            glo = g;
            haveLo = true;
        }
        if (g > 0 && (!haveHi || t < hi)) {
            hi = t;
            ghi = g;
            haveHi = true;
        }
    };
    auto collapsed = [&] { return haveLo && haveHi && hi - lo <= 1e-15L * (1 + std::fabs(hi)); };
    long double theta = t0;
    bool converged = std::fabs(g0) <= Tolerance;
    note(t0, g0);
    long double t1 = std::clamp(t0 - g0, psi - Pi / 2, psi + Pi / 2);
    for (int i = 0; i < 40 && !converged; ++i) {
        if (haveLo && haveHi && !(t1 > lo && t1 < hi)) t1 = lo + (hi - lo) / 2;
        const long double g1 = offset(t1);
        if (!Finite(g1)) break;
        theta = t1;
        note(t1, g1);
        if (std::fabs(g1) <= Tolerance || collapsed()) {
            converged = true;
            break;
        }
        long double next = g1 != g0 && t1 != t0 ? t1 - g1 * (t1 - t0) / (g1 - g0) : t1 - g1;
        t0 = t1;
        g0 = g1;
        t1 = std::clamp(next, psi - Pi / 2, psi + Pi / 2);
    }
    if (!converged) {
        // The secant steps did not settle: close in on the bracket of the
        // whole half turn about the load's direction instead.
        if (!haveLo) note(psi - Pi / 2, offset(psi - Pi / 2));
        if (!haveHi) note(psi + Pi / 2, offset(psi + Pi / 2));
        if (haveLo && haveHi) {
            theta = Root(offset, lo, hi, glo, ghi);
            converged = std::fabs(offset(theta)) <= 1e-9L;
        }
    }
    if (!converged) {
        why |= swNoConvergence;
        return false;
    }
    if (theta != section.Angle()) offset(theta); // the state of the angle returned
    out.PhiMnx = state.Phi * state.Mnx;
    out.PhiMny = state.Phi * state.Mny;
    out.PhiMn = std::hypot(out.PhiMnx, out.PhiMny);
    long double degrees = std::remainder(theta * 180 / Pi, 360.0L);
    if (degrees <= -180) degrees += 360;
    out.NeutralAxisAngle = degrees;
    out.Utilization = mu / out.PhiMn * 100;
    return true;
}

} // namespace

bool TStrainCompatibility::BiaxialPasses() const {
    const long double u = Biaxial.Utilization;
    return !std::isnan(u) && u >= 0 && u < 100;
}

TStrainCompatibility StrainCompatibility(const TGBData& r) {
    TStrainCompatibility sc;
    sc.Fits = ReinforcementFits(r);
    if (!sc.Fits) {
        sc.Warnings |= swDoesNotFit;
        return sc;
    }
    TScSection section;
    if (!section.Build(r, sc.Warnings)) return sc;

    const bool loads = Finite(r.Pu) && Finite(r.MuxTotal) && Finite(r.MuyTotal);
    if (!loads) sc.Warnings |= swLoadsUnknown;
    const long double pu = loads ? r.Pu : NaN;
    // Each diagram is compressed on the side its design moment compresses.
    const long double thetaX = loads && r.MuxTotal < 0 ? Pi : 0.0L;
    const long double thetaY = loads && r.MuyTotal < 0 ? -Pi / 2 : Pi / 2;
    FillScAxis(section, thetaX, pu, loads ? r.MuxTotal : NaN, sc.X);
    FillScAxis(section, thetaY, pu, loads ? r.MuyTotal : NaN, sc.Y);
    if (!sc.X.Valid || !sc.Y.Valid) sc.Warnings |= swNoConvergence;

    // The closed form's capacity at the same eccentricity over this one.
    bool closedFormMissing = false;
    auto ratio = [&](TScAxis& axis, const TInteractionAxis& closed, uint32_t overstated) {
        const TInteractionPoint& design = closed.Points[DesignPoint];
        if (!Finite(axis.AtEccPhiMn)) return;
        if (!Finite(design.PhiMn)) {
            closedFormMissing = true;
            return;
        }
        if (axis.AtEccPhiMn > 0) axis.Ratio = design.PhiMn / axis.AtEccPhiMn;
        const bool offRay = r.Pu > 0 && closed.EccDesign <= closed.Points[2].Ecc;
        axis.Overstatement = offRay && axis.AtEccPhiPn > 0 ? design.PhiPn / axis.AtEccPhiPn
                                                          : axis.Ratio;
        if (axis.Overstatement > ScOverstatement) sc.Warnings |= overstated;
    };
    ratio(sc.X, r.InteractionX, swOverstatedX);
    ratio(sc.Y, r.InteractionY, swOverstatedY);
    if (closedFormMissing) sc.Warnings |= swClosedFormUnknown;

    if (loads) SolveBiaxial(section, r.Pu, r.MuxTotal, r.MuyTotal, sc.Biaxial, sc.Warnings);
    return sc;
}

// --- Words -------------------------------------------------------------------------------------

namespace {

std::string Percent(long double ratio) {
    return FormatFixed((ratio - 1) * 100, 1, ".") + " %";
}

} // namespace

std::vector<std::string> ScWarningTexts(const TStrainCompatibility& sc) {
    static const std::pair<uint32_t, const char*> sentences[] = {
        {swDoesNotFit, "The reinforcement does not fit the section: no interaction diagram has "
                       "a physical meaning."},
        {swInvalidSection, "The section has no positive width, depth, cover or material strength."},
        {swNoReinforcement, "The section has no longitudinal reinforcement."},
        {swBarOutside, "A bar centre lies outside the concrete section (check the cover and the "
                       "stirrup size)."},
        {swTooManyBars, "The section has too many bars to model."},
        {swLoadsUnknown, "The design run stopped before the factored actions were known: no "
                         "capacity at the design eccentricity and no biaxial check."},
        {swClosedFormUnknown,
         "The closed-form capacity at the design eccentricity was not computed: no ratio."},
        {swAboveMaximum, "Pu exceeds the design axial strength PhiPn,max: there is no biaxial "
                         "moment capacity at that load."},
        {swBelowTension, "The axial tension exceeds the design tensile strength 0.9*fy*Ast: there "
                         "is no biaxial moment capacity at that load."},
        {swNoConvergence, "The strain-compatibility solution did not converge."},
    };
    std::vector<std::string> texts;
    for (const auto& [flag, sentence] : sentences)
        if (sc.Warnings & flag) texts.emplace_back(sentence);
    for (const auto& [flag, axis, ratio] : {std::tuple{swOverstatedX, "X", sc.X.Overstatement},
                                            std::tuple{swOverstatedY, "Y", sc.Y.Overstatement}})
        if (sc.Warnings & flag)
            texts.push_back(std::string("About the ") + axis +
                            " axis the closed form overstates the capacity at the design "
                            "eccentricity by " + Percent(ratio) + ".");
    return texts;
}

std::string ScOverstatementText(const TStrainCompatibility& sc) {
    if (!sc.Fits)
        return "Strain compatibility: the reinforcement does not fit the section, so no "
               "interaction diagram has a physical meaning.";
    std::string axes;
    if (sc.Warnings & swOverstatedX) axes += "X axis +" + Percent(sc.X.Overstatement);
    if (sc.Warnings & swOverstatedY)
        axes += (axes.empty() ? "" : ", ") + std::string("Y axis +") + Percent(sc.Y.Overstatement);
    if (axes.empty()) return "";
    return "Closed form exceeds strain compatibility at the design eccentricity: " + axes;
}

std::string ScBiaxialText(const TStrainCompatibility& sc, const std::string& separator) {
    const std::string head = "Biaxial (strain comp.): ";
    const TScBiaxial& b = sc.Biaxial;
    if (std::isnan(b.Utilization)) return head + "N.A.";
    return head + "PhiMn " + FormatFixed(ConvertValue(ukMoment, false, b.PhiMn), 2, separator) +
           " " + UnitLabel(ukMoment) + ", " + FormatFixed(b.Utilization, 2, separator) + " %";
}
