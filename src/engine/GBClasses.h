// The design record of one grade beam and every computation on it.
//
// Units inside the record are always US customary: kip, kip-ft, in (beam
// length in ft), in^2, ksi, kip/ft. SI values exist only in what is typed,
// shown and printed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/Errors.h"
#include "engine/JpegImage.h"

// The value that marks a result as "does not apply" or "not computed".
inline constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// --- Bar catalogues ---------------------------------------------------------

// One catalogue row. Size 0 marks an empty row.
struct TBarEntry {
    int32_t Size;
    int32_t MetricSize; // soft-metric number of a USA bar; 0 elsewhere
    double Dia;         // nominal diameter, in
    double Area;        // nominal area, in^2
};

constexpr int BarTableRows = 12;
using TBarTable = std::array<TBarEntry, BarTableRows>;

enum TRebarStandard : uint8_t {
    rsUSA = 0,
    rsEurope = 1,
    rsCanada = 2,
    rsAustralia = 3,
    rsBritain = 4,
    rsNewZealand = 5,
};
constexpr int RebarStandardCount = 6;

extern const std::array<TBarTable, RebarStandardCount> BarCatalogues;

// --- Interaction diagram -----------------------------------------------------

struct TInteractionPoint {
    long double PhiPn; // design axial capacity, kip, compression positive
    long double PhiMn; // design moment capacity, kip-ft
    long double Ecc;   // 12 * PhiMn / PhiPn, in; NaN where undefined
};

constexpr int InteractionPointCount = 11;
constexpr int DesignPoint = 10; // capacity at the design eccentricity

// One uniaxial P-M interaction record. D is the section depth for the axis,
// W its width.
struct TInteractionAxis {
    std::array<TInteractionPoint, InteractionPointCount> Points;
    long double EffDepth;    // d = D - cover - main bar dia / 2, in
    long double Gamma;       // (D - 2 cover) / D
    long double Beta1;       // depth factor of the stress block
    long double MainBarArea; // one top/bottom bar, in^2
    long double SkinBarArea; // one skin bar, in^2
    long double AsTotal;     // all longitudinal steel, in^2
    long double Ag;          // D * W, in^2
    long double RhoEnd;      // steel ratio of the two extreme layers
    long double RhoMid;      // steel ratio of the intermediate bars
    long double RhoTotal;
    long double MidCountFactor; // effectiveness of the intermediate bars
    long double MidMomentFactor0;
    long double MidMomentFactor15;
    long double MidMomentFactor30;
    long double MidMomentFactor60;
    long double ConcTerm0; // force terms of points 3..6 on the 0.70 basis, kip
    long double SteelTerm0;
    long double ConcTerm15;
    long double SteelTerm15;
    long double ConcTerm30;
    long double SteelTerm30;
    long double ConcTerm60;
    long double SteelTerm60;
    long double MidTensionShare; // 0.5 with intermediate bars, else 0
    long double AsFlex;          // steel on each face in pure flexure, in^2
    long double CFlex;           // neutral-axis depth in pure flexure, in
    long double AFlex;
    long double CFlexSingle; // neutral-axis depth, compression steel in tension, in
    long double AFlexSingle;
    long double EpsCu;       // limiting concrete strain, 0.003
    long double EpsComp;     // strain of the compression-face steel
    long double FsComp;      // stress of the compression-face steel, ksi
    long double AsCompEquiv; // in^2
    long double AsNet;       // in^2
    long double EpsT;        // net tensile strain in pure flexure
    long double PhiFlex;     // strength reduction factor in pure flexure
    long double PhiMnFlex;   // design pure-flexure capacity, kip-ft
    long double EccDesign;   // |12 Mu / Pu|, in
};

// --- Arithmetic faults of the design run ----------------------------------------

enum class TFaultKind : uint8_t {
    None,
    DivisionByZero,
    NegativeSquareRoot,
    Overflow,
    NotANumber,
};

// "division by zero", "square root of a negative number", "overflow",
// "not a number"; "" for None.
const char* FaultKindText(TFaultKind kind);

// Where and why the latest design run stopped.
struct TRunFault {
    TFaultKind Kind = TFaultKind::None;
    // The field being computed, named as the command-line tool names it:
    // "PhiVs", "InteractionY.SteelTerm0", "InteractionX.Points[10].PhiMn".
    std::string Field;

    explicit operator bool() const { return Kind != TFaultKind::None; }
};

// --- Helpers -------------------------------------------------------------------

// x when |x| >= 0.001, else 0.001 with the sign of x (+0.001 for 0).
long double MinMagnitude(long double x);

// Today's local date as days since 1899-12-30, without a time part.
double TodayAsDate();

// --- The design record -----------------------------------------------------------

// Group 1 of the design record: the project header and the stored inputs,
// exactly what a project file holds.
struct TGBInputs {
    // Texts are UTF-8; project files store them in Windows-1252.
    std::string Organization;
    std::optional<TJpegImage> Logo;
    std::string ProjectName;
    std::string JobNumber;
    std::string DesignedBy;
    double DesignDate = 0;      // days since 1899-12-30
    uint8_t Units = 0;          // 0 English, 1 SI
    uint8_t RebarStandard = 0;  // TRebarStandard
    long double Vux = 0;        // factored shear, kip
    long double Tu = 0;         // factored torsion, kip-ft
    long double Pu = 0;         // factored axial load, kip, compression positive
    long double BeamWidth = 0;  // b, in
    long double BeamDepth = 0;  // h, in
    long double Qu = 0;         // factored uniform downward load, kip/ft
    long double BeamLength = 0; // L, ft
    long double Fc = 0;         // f'c, ksi
    long double Fy = 0;         // fy of all reinforcement, ksi
    int32_t TopBarSize = 0;
    int32_t TopBarCount = 0;
    int32_t BottomBarSize = 0;
    int32_t BottomBarCount = 0;
    int32_t StirrupBarSize = 0;
    int32_t TorsionBarSize = 0;  // stored and filed only
    int32_t TorsionBarCount = 0; // stored and filed only
    int32_t SkinBarSize = 0;
    int32_t SkinBarCount = 0;       // total on both side faces
    long double StirrupSpacing = 0; // s, in
    long double ClearCover = 0;     // clear cover to the stirrup, in
    long double Mux = 0;            // kip-ft
    long double Muy = 0;            // kip-ft

    bool operator==(const TGBInputs&) const = default;
};

// The design record: stored inputs, derived values and results.
class TGBData : public TGBInputs {
public:
    TGBData();

    // Group 2: derived values and results, written only by Calculate.
    long double PhiShear = 0;
    long double EffDepthTop = 0;        // in
    long double EffDepthBottom = 0;     // d, in
    long double PhiVc = 0;              // kip
    long double PhiVs = 0;              // kip
    long double VuExcess = 0;           // kip
    long double Av = 0;                 // in^2
    long double AvRequired = 0;         // in^2
    long double AvMin = 0;              // in^2
    long double X1 = 0;                 // in
    long double Y1 = 0;                 // in
    long double Acp = 0;                // in^2
    long double Pcp = 0;                // in
    long double Ph = 0;                 // in
    long double Aoh = 0;                // in^2
    long double Ao = 0;                 // in^2
    long double PhiTth = 0;             // kip-ft
    long double AlMin = 0;              // in^2
    long double AvtMin = 0;             // in^2/in
    long double AtAvailable = 0;        // in^2
    long double SkinSpacing = 0;        // in
    long double TensionBarDepth = 0;    // in
    long double AsProvided = 0;         // in^2
    long double AsMin = 0;              // in^2
    long double AsMax = 0;              // in^2
    long double VuLoad = 0;             // kip
    long double MuLoad = 0;             // kip-ft
    long double VuTotal = 0;            // kip
    long double MuxTotal = 0;           // kip-ft
    long double MuyTotal = 0;           // kip-ft
    long double PhiVn = 0;              // kip
    long double ShearUtilization = 0;   // %
    long double PhiTn = 0;              // kip-ft
    long double TorsionUtilization = 0; // %
    long double PhiMnx = 0;             // kip-ft
    long double PhiMny = 0;             // kip-ft
    long double MuxUtilization = 0;     // %
    long double MuyUtilization = 0;     // %
    long double MaxStirrupSpacing = 0;  // in
    long double AlRequired = 0;         // in^2
    long double MaxSkinSpacing = 0;     // in; NaN when it does not apply
    long double LongBarSpacing = 0;     // in
    TInteractionAxis InteractionX{};    // bending about X: depth h, width b
    TInteractionAxis InteractionY{};    // bending about Y: depth b, width h
    TRunFault Fault;                    // why the latest run stopped early, if it did

    // Folder holding the example projects; set by the program at start-up.
    // Empty: SetDefaults always takes the built-in defaults.
    static void SetExampleFolder(const std::filesystem::path& folder);
    static std::filesystem::path ExampleFolder();
    static constexpr const char* EnglishExampleName = "Example English Units.qbx";
    static constexpr const char* SIExampleName = "Example SI Units.qbx";

    // Resets the record to the example project of the current Units, or to the
    // built-in defaults when that file is missing or unreadable. Never throws.
    void SetDefaults();
    // Stores the unit system and refreshes the working field formats; stored
    // values are not converted.
    void SetUnitSystem(uint8_t units);
    bool SkinReinforcementApplies() const { return true; }
    int32_t MainBarCount() const {
        // Wraps like the 32-bit count it is, never overflows.
        return static_cast<int32_t>(2 * int64_t(TopBarCount));
    }

    // Bar catalogue lookups in the current rebar standard.
    TBarTable GetBarTable() const;
    TBarEntry GetBar(int32_t size) const;
    std::string BarName(int32_t size) const;

    // The design run. Every result first becomes NaN; the run then computes in
    // its fixed order and stops at the first arithmetic fault, so what could
    // not be computed stays NaN; Fault tells where and why. Never throws.
    void Calculate();

    // Fills one interaction record. The bar layout follows the record: the Y
    // layout for InteractionY, the X layout otherwise. Returns false when an
    // arithmetic fault stopped it (later fields are NaN; Fault tells where).
    // Never throws.
    bool ComputeInteraction(TInteractionAxis& axis, int32_t midBarCount, long double w,
                            long double d, long double mu);

    // Project files. Both throw EGBError subclasses with a message for the
    // user; on error the record and any existing file are left untouched.
    void SaveToFile(const std::filesystem::path& fileName) const;
    void LoadFromFile(const std::filesystem::path& fileName);

    // Replaces the logo (nullptr clears it).
    void SetLogo(const TJpegImage* picture);
    // Replaces the logo by the JPEG file's picture; on error the logo stays.
    void LoadLogoFromFile(const std::filesystem::path& fileName);

private:
    void SetBuiltInDefaults();
    void ClearResults();
};
