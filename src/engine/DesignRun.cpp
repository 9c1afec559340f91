// The design record's life (construction, defaults, unit system) and the
// design run: downward load, shear, torsion, tension steel limits, bar
// spacings, the two interaction diagrams and the moment utilisations, to
// ACI 318-19 in inch-pound units.

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Arith.h"
#include "engine/DesignSteps.h"
#include "engine/GBClasses.h"
#include "engine/GBFields.h"
#include "units/ConvertUnits.h"

using namespace gbarith;

namespace {
std::filesystem::path& ExampleFolderStorage() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

long double MinMagnitude(long double x) {
    if (std::fabs(x) >= 0.001L) return x;
    return x < 0.0L ? -0.001L : 0.001L;
}

double TodayAsDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    const sys_days today{year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)} /
                         day{unsigned(local.tm_mday)}};
    const sys_days epoch{year{1899} / December / day{30}};
    return double((today - epoch).count());
}

TGBData::TGBData() {
    SetUnitSystem(0);
    SetDefaults();
}

void TGBData::SetExampleFolder(const std::filesystem::path& folder) {
    ExampleFolderStorage() = folder;
}

std::filesystem::path TGBData::ExampleFolder() {
    return ExampleFolderStorage();
}

void TGBData::SetUnitSystem(uint8_t units) {
    Units = units;
    FieldFormats = DefaultFieldFormats;
}

void TGBData::SetDefaults() {
    bool loaded = false;
    const std::filesystem::path folder = ExampleFolder();
    if (!folder.empty()) {
        const std::filesystem::path file =
            folder / (Units == 1 ? SIExampleName : EnglishExampleName);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            try {
                LoadFromFile(file);
                loaded = true;
            } catch (...) {
                // An unreadable example is no reason to bother the user: the
                // built-in defaults take its place.
            }
        }
    }
    if (!loaded) SetBuiltInDefaults();
    Organization.clear();
    ProjectName.clear();
    JobNumber.clear();
    DesignedBy.clear();
    Logo.reset();
    DesignDate = TodayAsDate();
}

void TGBData::SetBuiltInDefaults() {
    Units = 0;
    RebarStandard = rsUSA;
    Vux = 15;
    Tu = 45;
    Pu = 35;
    BeamWidth = 24;
    BeamDepth = 24;
    Qu = 3;
    BeamLength = 8;
    Fc = 3.5L;
    Fy = 60;
    TopBarSize = 6;
    TopBarCount = 4;
    BottomBarSize = 6;
    BottomBarCount = 4;
    StirrupBarSize = 4;
    TorsionBarSize = 6;
    TorsionBarCount = 5;
    SkinBarSize = 6;
    SkinBarCount = 0;
    StirrupSpacing = 4;
    ClearCover = 3;
    Mux = 0;
    Muy = 0;
}

void TGBData::ClearResults() {
    for (const auto& f : ResultFields)
        this->*(f.second) = NaN;
    SetAllInteractionFields(InteractionX, NaN);
    SetAllInteractionFields(InteractionY, NaN);
}

const char* FaultKindText(TFaultKind kind) {
    switch (kind) {
    case TFaultKind::DivisionByZero:
        return "division by zero";
    case TFaultKind::NegativeSquareRoot:
        return "square root of a negative number";
    case TFaultKind::Overflow:
        return "overflow";
    case TFaultKind::NotANumber:
        return "not a number";
    case TFaultKind::None:
        break;
    }
    return "";
}

bool TGBData::ComputeInteraction(TInteractionAxis& axis, int32_t midBarCount, long double w,
                                 long double d, long double mu) {
    SetAllInteractionFields(axis, NaN);
    const bool yLayout = &axis == &InteractionY;
    RunSite = {yLayout ? "InteractionY" : "InteractionX", -1, ""};
    ClearOverflow();
    try {
        FillInteraction(*this, axis, yLayout, midBarCount, w, d, mu);
        RunSite = {};
        return true;
    } catch (const TArithFault& f) {
        Fault = {f.Kind, RunSite.Name()};
        RunSite = {};
        return false;
    }
}

void TGBData::Calculate() {
    // Nothing of an earlier run may stay on show as if it were current: what
    // this run cannot compute remains NaN ("N.A.").
    ClearResults();
    Fault = {};
    RunSite = {};
    ClearOverflow();
    try {
        RunDesign(*this);
    } catch (const TArithFault& f) {
        // The run ends at the first arithmetic fault; the record says where.
        Fault = {f.Kind, RunSite.Name()};
    }
    RunSite = {};
}

void RunDesign(TGBData& r) {
    // Step 1: Vux, Tu and Pu are never zero (several formulas divide by them).
    At("Vux");
    r.Vux = MinMagnitude(Checked(r.Vux));
    At("Tu");
    r.Tu = MinMagnitude(Checked(r.Tu));
    At("Pu");
    r.Pu = MinMagnitude(Checked(r.Pu));

    const long double b = r.BeamWidth;      // section width, in
    const long double h = r.BeamDepth;      // section depth, in
    const long double fc = r.Fc;            // f'c, ksi
    const long double fy = r.Fy;            // fy, ksi
    const long double s = r.StirrupSpacing; // in
    const long double cc = r.ClearCover;    // in
    const TBarEntry stirrup = r.GetBar(r.StirrupBarSize);
    const long double ds = stirrup.Dia;   // stirrup diameter, in
    const long double As1 = stirrup.Area; // one stirrup leg, in^2
    const long double dt = r.GetBar(r.TopBarSize).Dia;
    const long double db = r.GetBar(r.BottomBarSize).Dia;
    const long double dk = r.GetBar(r.SkinBarSize).Dia;
    const long double At1 = r.GetBar(r.TopBarSize).Area;
    const bool hasSkin = r.SkinBarCount >= 1 && r.SkinReinforcementApplies();

    // Step 2: tension steel limits. Top and bottom layers are equal, so the
    // top bars stand for the tension steel.
    At("TensionBarDepth");
    const long double dT = r.TensionBarDepth = Checked(h - cc - dt / 2.0L);
    At("AsProvided");
    r.AsProvided = Checked(At1 * static_cast<long double>(r.TopBarCount));
    At("AsMin");
    const long double rc = Sqrt(1000.0L * fc); // sqrt(f'c) with f'c in psi
    r.AsMin = std::max(Div(3.0L * rc * b * dT, 1000.0L * fy), Div(200.0L * b * dT, 1000.0L * fy));
    // Stress-block force at c = 0.42857 dT (net tensile strain 0.004).
    At("AsMax");
    r.AsMax = Div(0.85L * fc * b * 0.8L * dT * 0.42857L, fy);

    // Step 3: uniform downward load on a simple span.
    const long double L = r.BeamLength;
    At("VuLoad");
    r.VuLoad = Checked(r.Qu * L / 2.0L);
    At("MuLoad");
    r.MuLoad = Checked(L * L * r.Qu / 8.0L);
    At("VuTotal");
    r.VuTotal = Checked(r.Vux + r.VuLoad);
    At("MuxTotal");
    r.MuxTotal = Checked(r.Mux + r.MuLoad);
    At("MuyTotal");
    r.MuyTotal = Checked(r.Muy + r.MuLoad);

    // Step 4: shear.
    const long double phi = r.PhiShear = 0.75L;
    At("EffDepthTop");
    r.EffDepthTop = Checked(cc + ds + dt / 2.0L);
    At("EffDepthBottom");
    const long double d = r.EffDepthBottom = Checked(h - cc - ds - db / 2.0L);
    // Concrete shear with the axial-load term Nu / (2000 Ag), sign kept.
    At("PhiVc");
    r.PhiVc = Checked(2.0L * phi * (1.0L + Div(r.Pu, 2.0L * b * h)) * rc * b * d / 1000.0L);
    At("PhiVs");
    if (s == 0.0L) {
        r.PhiVs = 0.0L;
    } else {
        // Stirrup shear, capped at 8 sqrt(f'c) b d.
        r.PhiVs =
            std::min(Div(phi * (2.0L * As1) * fy * d, s), Checked(8.0L * rc * b * d / 1000.0L));
    }
    At("VuExcess");
    r.VuExcess = r.VuTotal - r.PhiVc > 0.0L ? r.VuTotal - r.PhiVc : 0.0L;
    At("Av");
    r.Av = Checked(2.0L * As1);
    At("AvRequired");
    r.AvRequired = Div(r.VuExcess * s, phi * fy * d);
    At("AvMin");
    if (r.VuTotal > r.PhiVc / 2.0L && h >= 10.0L)
        r.AvMin = std::max(Div(0.75L * rc * b * s, 1000.0L * fy), Div(50.0L * b * s, 1000.0L * fy));
    else
        r.AvMin = 0.0L;

    // Step 5: torsion geometry and threshold torque.
    At("X1");
    r.X1 = Checked(b - 2.0L * cc - ds);
    At("Y1");
    r.Y1 = Checked(h - 2.0L * cc - ds);
    At("Acp");
    r.Acp = Checked(b * h);
    At("Pcp");
    r.Pcp = Checked(2.0L * b + 2.0L * h);
    At("Ph");
    r.Ph = Checked(2.0L * r.X1 + 2.0L * r.Y1);
    At("Aoh");
    r.Aoh = Checked(r.X1 * r.Y1);
    At("Ao");
    r.Ao = Checked(0.85L * r.Aoh);
    At("PhiTth");
    r.PhiTth = Div(Div(rc * phi / 1000.0L * (r.Acp * r.Acp), r.Pcp), 12.0L);

    // Step 6: the stirrups carry shear first; what is left carries torsion.
    At("AtAvailable");
    r.AtAvailable = Checked((r.Av - r.AvRequired) / 2.0L);
    const bool belowThreshold = r.Tu < r.PhiTth;
    At("AlMin");
    if (belowThreshold) {
        r.AlMin = 0.0L;
    } else {
        const long double atPerS = Div(r.AtAvailable, s);
        const long double al = Div(5.0L * rc * r.Acp, 1000.0L * fy) -
                               r.Ph * std::max(atPerS, Div(25.0L * b, 1000.0L * fy));
        r.AlMin = Checked(al < 0.0L ? 0.0L : al);
    }
    At("AvtMin");
    if (belowThreshold)
        r.AvtMin = 0.0L;
    else
        r.AvtMin = std::max(Div(0.75L * rc * b, 1000.0L * fy), Div(50.0L * b, 1000.0L * fy));

    // Step 7: skin bar spacing (the count covers both side faces).
    At("SkinSpacing");
    if (hasSkin)
        r.SkinSpacing =
            Div(h / 2.0L - cc - ds - db / 2.0L - dk, static_cast<long double>(r.SkinBarCount));
    else
        r.SkinSpacing = 0.0L;

    // Step 8: capacities. Torsion is the space-truss strength (theta = 45 deg)
    // of the stirrup area left after shear.
    At("PhiVn");
    r.PhiVn = Checked(r.PhiVc + r.PhiVs);
    At("ShearUtilization");
    r.ShearUtilization = Checked(Div(r.VuTotal, r.PhiVn) * 100.0L);
    At("PhiTn");
    r.PhiTn = Checked(Div(2.0L * phi * r.Ao * r.AtAvailable * fy, s) / 12.0L);
    At("TorsionUtilization");
    r.TorsionUtilization = Checked(Div(r.Tu, r.PhiTn) * 100.0L);

    // Step 9: maximum stirrup spacing, each stage taking the smaller value.
    At("MaxStirrupSpacing");
    long double sMax = r.PhiVs > 4.0L * phi * rc * b * d / 1000.0L ? d / 4.0L : d / 2.0L;
    if (sMax > 12.0L) sMax = 12.0L;
    if (r.Ph / 8.0L < sMax) sMax = r.Ph / 8.0L;
    // Spacing at which PhiTn would just reach Tu / 0.9999.
    const long double sT = Div(2.0L * phi * r.Ao * r.AtAvailable * fy, Div(12.0L * r.Tu, 0.9999L));
    if (sMax >= sT) sMax = sT;
    r.MaxStirrupSpacing = Checked(sMax);
    r.AlRequired = r.AlMin;

    // Step 10: spacing limits of skin and longitudinal bars (fs = 2/3 fy).
    At("MaxSkinSpacing");
    r.MaxSkinSpacing = hasSkin ? Checked(Div(900.0L, fy) - 2.5L * cc) : NaN;
    At("LongBarSpacing");
    r.LongBarSpacing = Div(b - 2.0L * cc - dt, static_cast<long double>(r.TopBarCount) - 1.0L);

    // Step 11: interaction diagrams about X, then about Y.
    if (!r.ComputeInteraction(r.InteractionX, r.SkinBarCount, b, h, r.MuxTotal)) return;
    const int32_t midY = static_cast<int32_t>(int64_t(r.MainBarCount()) - 4);
    if (!r.ComputeInteraction(r.InteractionY, midY, h, b, r.MuyTotal)) return;

    // Step 12: pure-flexure capacities and utilisations. The section is
    // symmetric, so the moment's sign does not matter.
    r.PhiMnx = r.InteractionX.PhiMnFlex;
    r.PhiMny = r.InteractionY.PhiMnFlex;
    At("MuxUtilization");
    r.MuxUtilization = Checked(Div(std::fabs(r.MuxTotal), r.PhiMnx) * 100.0L);
    At("MuyUtilization");
    r.MuyUtilization = Checked(Div(std::fabs(r.MuyTotal), r.PhiMny) * 100.0L);
}
