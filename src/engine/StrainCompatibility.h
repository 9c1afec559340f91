// The design interaction diagrams of the section by strain compatibility, to
// ACI 318-19, beside the closed-form points of the design run, and the
// biaxial design strength in the direction of the load's moment vector.
//
// The model:
//   - a plane strain distribution with 0.003 at the most compressed corner;
//   - the rectangular stress block 0.85 f'c over the part of the section
//     within beta1 c of that corner, measured square to the neutral axis
//     (beta1 = 0.85 up to f'c = 4 ksi, 0.05 less per ksi, at least 0.65);
//     the compression zone is the rectangle cut by a straight line, its area
//     and centroid taken exactly;
//   - every bar elastic-perfectly plastic (Es = 29000 ksi, +-fy) at its real
//     centre: clear cover + stirrup diameter + bar radius from the faces; top
//     and bottom bars evenly across the width between the stirrup's sides;
//     skin bars half on each side face (the odd one on the left), evenly
//     between the centres of the top and bottom layers; a bar inside the
//     stress block carries fs - 0.85 f'c;
//   - phi from the net tensile strain of the extreme tension bar: 0.65 up to
//     fy/Es, 0.90 from fy/Es + 0.003, linear between;
//   - phiPn,max = 0.80 * 0.65 * Po with Po = 0.85 f'c (Ag - Ast) + fy Ast;
//     pure tension phiPnt = -0.9 fy Ast.
//
// Coordinates: origin at the centre of the section, x across the width b
// (positive to the right), y up the depth h (positive to the top). Mx = sum
// of force * y is positive when the top is compressed, My = sum of force * x
// when the right side is. The compression direction of a neutral axis is the
// unit vector (sin theta, cos theta): theta = 0 compresses the top (bending
// about X), 90 degrees the right side (bending about Y); the neutral axis is
// square to it.
//
// Units as in the design record: kip, kip-ft, in, ksi; angles in degrees
// where they leave this unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GBClasses.h"

inline constexpr long double ScEpsCu = 0.003L;   // limiting concrete strain
inline constexpr long double ScEs = 29000.0L;    // modulus of the bars, ksi
inline constexpr int ScCurvePointCount = 101;    // points of one diagram
inline constexpr long double ScOverstatement = 1.05L; // ratio that deserves a word

// Whether the bars fit in the section at all: the section drawing crosses the
// section out when they do not, and then no diagram has a physical meaning.
bool ReinforcementFits(const TGBData& record);

// One bar of the model.
struct TScBar {
    long double X;
    long double Y;
    long double Area;
};

// The actions at one strain state.
struct TScState {
    long double Pn;   // nominal axial strength, kip, compression positive
    long double Mnx;  // nominal moment about X, kip-ft
    long double Mny;  // nominal moment about Y, kip-ft
    long double Mn;   // nominal moment in the compression direction, kip-ft
    long double EpsT; // net tensile strain of the extreme tension bar
    long double Phi;  // strength reduction factor
};

// Why a result is missing or deserves a word.
enum TScWarning : uint32_t {
    swNone = 0,
    swDoesNotFit = 1u << 0,       // the section drawing's test fails
    swInvalidSection = 1u << 1,   // no positive size or strength
    swNoReinforcement = 1u << 2,  // no longitudinal bar
    swBarOutside = 1u << 3,       // a bar centre outside the concrete
    swTooManyBars = 1u << 4,
    swLoadsUnknown = 1u << 5,     // the design run stopped before Pu, MuxTotal, MuyTotal
    swClosedFormUnknown = 1u << 6, // no closed-form capacity at the design eccentricity
    swAboveMaximum = 1u << 7,     // Pu above phiPn,max
    swBelowTension = 1u << 8,     // Pu below the design tensile strength
    swNoConvergence = 1u << 9,
    swOverstatedX = 1u << 10,     // closed form > 1.05 x strain compatibility
    swOverstatedY = 1u << 11,
};

// The strain-compatibility model of one section.
class TScSection {
public:
    // The model of a design record's section; false (and the reason in
    // `why`) when it has no physical meaning.
    bool Build(const TGBData& record, uint32_t& why);
    // A section of b x h with the given bars (tests).
    void Set(long double b, long double h, long double fc, long double fy,
             const std::vector<TScBar>& bars);

    // Aims the compression direction at theta (radians); then At gives the
    // state for a neutral-axis depth c (c = 0: every bar yields in tension).
    void Aim(long double theta);
    TScState At(long double c) const;
    long double Angle() const { return Theta; }
    long double DirectionX() const { return Ux; } // the compression direction
    long double DirectionY() const { return Uy; }
    // The depth from the most compressed corner to the farthest bar.
    long double ExtremeBarDepth() const { return DepthMax; }

    // In the current aim: the neutral-axis depth at which phiPn reaches
    // phiPn,max (the end of the diagram), and the depth at which phiPn equals
    // a value in [PhiPnt, PhiPnMax]; NaN when there is none.
    long double CapDepth() const;
    // The smallest depth in (after, before) at which a bar enters the stress
    // block (its depth over beta1): there the actions jump. NaN when none.
    long double NextBlockEntry(long double after, long double before) const;
    long double DepthAt(long double phiPn, long double capDepth) const;

    long double B = 0, H = 0, Fc = 0, Fy = 0, Beta1 = 0.85L;
    long double EpsY = 0;     // yield strain fy / Es
    long double Ast = 0;      // in^2
    long double Po = 0;       // kip
    long double PhiPnMax = 0; // kip
    long double PhiPnt = 0;   // kip, negative

private:
    struct TLayer {
        long double S;    // along the compression direction
        long double T;    // square to it (area-weighted mean of merged bars)
        long double Area;
        long double Entry; // the depth c at which the layer enters the stress block
    };
    std::vector<TScBar> Bars;
    std::vector<TLayer> Layers; // the bars seen from the current aim
    long double Theta = 0;
    long double Ux = 0, Uy = 1; // compression direction
    long double Smax = 0; // projection of the most compressed corner
    long double CornerS[4] = {}; // projections of the corners, counter-clockwise from bottom left
    long double DepthMax = 0;
};

struct TScPoint {
    long double PhiPn; // kip
    long double PhiMn; // kip-ft
};

// One uniaxial diagram, compressed on the side the design moment compresses.
struct TScAxis {
    bool Valid = false;
    long double PhiPnMax = NaN;   // kip
    long double PhiPnt = NaN;     // kip
    long double PhiMnPure = NaN;  // kip-ft
    long double AtEccPhiPn = NaN; // on the ray of the design eccentricity
    long double AtEccPhiMn = NaN;
    long double Ratio = NaN; // closed form / strain compatibility at that eccentricity
    // How far the closed form overstates: Ratio, except below the closed
    // form's minimum eccentricity, whose capacity it then takes (a point off
    // the ray): there the ratio of the axial capacities.
    long double Overstatement = NaN;
    int CurveCount = 0;      // points from pure tension up to phiPn,max
    std::array<TScPoint, ScCurvePointCount> Curve{};
};

struct TScBiaxial {
    long double PhiMn = NaN;  // kip-ft, in the direction of (MuxTotal, MuyTotal) at Pu
    long double PhiMnx = NaN; // its components
    long double PhiMny = NaN;
    long double Utilization = NaN;      // %
    long double NeutralAxisAngle = NaN; // degrees, (-180, 180]
};

struct TStrainCompatibility {
    bool Fits = false;
    TScAxis X; // bending about X: depth h
    TScAxis Y; // bending about Y: depth b
    TScBiaxial Biaxial;
    uint32_t Warnings = swNone;

    // The biaxial check: passes below 100 %, fails at 100 % and where there
    // is no value.
    bool BiaxialPasses() const;
};

// Everything of the record's section and actions (after Calculate).
TStrainCompatibility StrainCompatibility(const TGBData& record);

// The uniaxial diagram for a compression direction (radians), with the
// moments measured in that direction; loads (pu, mu) locate the capacity on
// the eccentricity ray |12 mu / pu| (mu at least 0.001 kip-ft, as the closed
// form takes it); NaN loads leave it out.
void FillScAxis(TScSection& section, long double theta, long double pu, long double mu,
                TScAxis& axis);

// The sentences of the warnings, in the order of the flags.
std::vector<std::string> ScWarningTexts(const TStrainCompatibility& sc);

// The results panel's words: the overstatement line ("" when there is none
// to report) and the biaxial line.
std::string ScOverstatementText(const TStrainCompatibility& sc);
std::string ScBiaxialText(const TStrainCompatibility& sc, const std::string& decimalSeparator);
