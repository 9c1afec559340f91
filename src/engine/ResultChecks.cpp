/*
 * Turns a calculated design record into pass/fail checks, an overall verdict line and the message
 * for a run that stopped on an arithmetic fault. EvaluateChecks fills a TResultChecks from the
 * record's utilisations, spacings, steel areas and the design points of both interaction diagrams;
 * the two-argument form adds the biaxial verdict of the strain-compatibility model. CheckState
 * reads the thirteen flags in the order of CheckNames, and Passes and OverallVerdictText both go
 * through it, so they count the same checks. FaultMessage maps a faulted field to a caption and
 * the inputs that can make its formula fail, with its own rule for fields of the P-M diagrams.
 */
#include "engine/ResultChecks.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/StrainCompatibility.h"

namespace {

bool IsNumber(long double v) {
    return !std::isnan(v);
}
// Any comparison with NaN is already false, so the IsNumber test states that rule rather than
// changes the result: 99.99 passes, 100 fails, and infinity fails on the upper bound.
bool UtilisationPasses(long double u) {
    return IsNumber(u) && u >= 0 && u < 100;
}

// Captions of the inputs, as the inputs page shows them.
namespace in {
const char* const Vux = "Factored Shear (Vux)";
const char* const Tu = "Factored Torsion (Tu)";
const char* const Pu = "Fact. Ult. Axial Load (Pu)";
const char* const Qu = "Fact. Ult. Down. Load (Qu)";
const char* const Mux = "Factored Moment (Mux)";
const char* const Muy = "Factored Moment (Muy)";
const char* const L = "Beam Length (L)";
const char* const b = "Beam Width (b)";
const char* const h = "Beam Depth (h)";
const char* const fc = "Concrete Strength (f'c)";
const char* const fy = "Steel Strength (fy)";
const char* const cc = "Clear Cover (cc)";
const char* const BarSize = "Size of Top and Bottom Bars";
const char* const BarCount = "Nr. of Top and Bottom Bars";
const char* const StirrupSize = "Size of Stirrups";
const char* const s = "Stirrup Spacing";
const char* const SkinCount = "Total of Skin Steel Bars";
} // namespace in

// A field of the design run: what it is called, and the inputs whose values
// can make its formula fail (a zero divisor, a negative square root).
struct TFieldWords {
    const char* Field;
    const char* Caption;
    std::initializer_list<const char*> Inputs;
};

// Looked up by exact field name in FaultMessage. A field missing from this table keeps its raw
// name as the caption and gets no list of inputs to check.
const TFieldWords RunFields[] = {
    {"Vux", "Factored Shear", {in::Vux}},
    {"Tu", "Factored Torsion", {in::Tu}},
    {"Pu", "Factored Axial Load", {in::Pu}},
    {"TensionBarDepth", "Dist. from Top to Centroid of Tension Bar (d)", {in::h, in::cc}},
    {"AsProvided", "Available Area of Tension Steel", {in::BarCount}},
    {"AsMin", "Min. required Area of Tension Steel", {in::fc, in::fy}},
    {"AsMax", "Max. required Area of Tension Steel", {in::fy}},
    {"VuLoad", "Shear Due to Downward Load", {in::Qu, in::L}},
    {"MuLoad", "Moment Due to Downward Load", {in::Qu, in::L}},
    {"VuTotal", "Design Shear", {in::Vux, in::Qu, in::L}},
    {"MuxTotal", "Design Moment (Mux)", {in::Mux, in::Qu, in::L}},
    {"MuyTotal", "Design Moment (Muy)", {in::Muy, in::Qu, in::L}},
    {"EffDepthTop", "Eff. Depth, Top Bars", {in::cc}},
    {"EffDepthBottom", "Eff. Depth, Bottom Bars", {in::h, in::cc}},
    {"PhiVc", "Concrete Shear Capacity", {in::b, in::h, in::Pu}},
    {"PhiVs", "Steel Shear Capacity", {in::s}},
    {"VuExcess", "Shear for the Stirrups", {in::Vux}},
    {"Av", "Shear Reinforcement provided", {in::StirrupSize}},
    {"AvRequired", "Shear Reinforcement required", {in::fy, in::h, in::cc}},
    {"AvMin", "Min. Shear Reinforcement required", {in::fy}},
    {"X1", "Width of area enclosed by centroid of stirrup", {in::b, in::cc}},
    {"Y1", "Height of area enclosed by centroid of stirrup", {in::h, in::cc}},
    {"Acp", "Gross area of concrete cross section", {in::b, in::h}},
    {"Pcp", "Outside perimeter of concrete cross section", {in::b, in::h}},
    {"Ph", "Perimeter of centerline of closed stirrup", {in::b, in::h, in::cc}},
    {"Aoh", "Area enclosed by stirrups", {in::b, in::h, in::cc}},
    {"Ao", "Area enclosed by shear flow path", {in::b, in::h, in::cc}},
    {"PhiTth", "Threshold Torque", {in::b, in::h}},
    {"AtAvailable", "Stirrup area available for torsion per leg", {in::s, in::StirrupSize}},
    {"AlMin", "Min. Torsional Longitudinal Reinforcement", {in::s, in::fy}},
    {"AvtMin", "Min. Torsional Transverse Reinforcement", {in::fy}},
    {"SkinSpacing", "Spacing of skin reinforcement", {in::SkinCount}},
    {"PhiVn", "Total Shear Capacity", {in::s}},
    {"ShearUtilization", "Shear Utilization", {in::s, in::b, in::h}},
    {"PhiTn", "Torsion Capacity", {in::s}},
    {"TorsionUtilization", "Torsion Utilization", {in::s, in::StirrupSize, in::Vux}},
    {"MaxStirrupSpacing", "Max Stirrup Spacing", {in::StirrupSize, in::s, in::Tu}},
    {"MaxSkinSpacing", "Max spacing of skin reinf.", {in::fy}},
    {"LongBarSpacing", "Spacing of longitudinal bars", {in::BarCount}},
    {"MuxUtilization", "Moment Utilization (Mux)", {in::BarSize, in::BarCount}},
    {"MuyUtilization", "Moment Utilization (Muy)", {in::BarSize, in::BarCount}},
};

bool StartsWith(const std::string& s, const char* prefix) {
    // When s is shorter than prefix, the compared part of s is shorter than prefix, so the result
    // is nonzero and the test is false.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// "a", "a and b", "a, b and c".
std::string Enumerate(const std::vector<std::string>& items) {
    // An empty list gives an empty string, and a single item gets no separator.
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the gap before the last item is " and ". With three items, i=1 gives 2 != 3, so ",
        // ", and i=2 gives 3 == 3, so " and ".
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

} // namespace

// A check that does not apply (state -1, the skin spacing) never fails the design. The biaxial
// verdict counts only when the two-argument EvaluateChecks has set BiaxialApplies.
bool TResultChecks::Passes() const {
    for (int i = 0; i < CheckCount; ++i)
        if (CheckState(*this, i) == 0) return false;
    return !BiaxialApplies || Biaxial;
}

TResultChecks EvaluateChecks(const TGBData& d, const TStrainCompatibility& sc) {
    // Every uniaxial check comes from the one-argument form; this form only adds the biaxial
    // verdict.
    TResultChecks c = EvaluateChecks(d);
    c.BiaxialApplies = true;
    c.Biaxial = sc.BiaxialPasses();
    return c;
}

TResultChecks EvaluateChecks(const TGBData& d) {
    TResultChecks c;
    c.Shear = UtilisationPasses(d.ShearUtilization);
    c.Torsion = UtilisationPasses(d.TorsionUtilization);
    c.MomentX = UtilisationPasses(d.MuxUtilization);
    c.MomentY = UtilisationPasses(d.MuyUtilization);
    // A spacing of zero or below is no stirrup layout at all, whatever the
    // maximum says.
    c.StirrupSpacing = d.StirrupSpacing > 0 && d.StirrupSpacing < d.MaxStirrupSpacing;
    // The torsional longitudinal steel is checked against all main bars.
    const long double mainSteel =
        d.TopBarCount * static_cast<long double>(d.GetBar(d.TopBarSize).Area) +
        d.BottomBarCount * static_cast<long double>(d.GetBar(d.BottomBarSize).Area);
    // The comparison is strict. With 4 top and 4 bottom bars of area 0.79 each, mainSteel is 6.32,
    // and an AlRequired of exactly 6.32 fails. A NaN AlRequired fails.
    c.TorsionSteel = IsNumber(d.AlRequired) && d.AlRequired < mainSteel;
    // A NaN maximum means the skin check does not apply. CheckState then reports -1 for it
    // whatever SkinSpacing holds.
    c.SkinSpacingApplies = IsNumber(d.MaxSkinSpacing);
    // With a numeric maximum, a NaN SkinSpacing fails because the comparison is false.
    c.SkinSpacing = c.SkinSpacingApplies && d.SkinSpacing < d.MaxSkinSpacing;
    // 12 in in both unit systems (shown as 305 mm in SI).
    c.LongBarSpacing = IsNumber(d.LongBarSpacing) && d.LongBarSpacing < 12;
    // The capacities at the design eccentricity are magnitudes; so are the
    // actions compared with them, so that a tension load or a negative
    // moment cannot pass by its sign alone.
    const TInteractionPoint& x = d.InteractionX.Points[DesignPoint];
    // Both diagrams are read at the same DesignPoint index of their Points.
    const TInteractionPoint& y = d.InteractionY.Points[DesignPoint];
    // A NaN capacity fails each comparison in which it appears.
    c.AxialX = std::fabs(d.Pu) <= x.PhiPn;
    c.MomentCapacityX = std::fabs(d.MuxTotal) <= x.PhiMn;
    c.AxialY = std::fabs(d.Pu) <= y.PhiPn;
    c.MomentCapacityY = std::fabs(d.MuyTotal) <= y.PhiMn;

    // The minimum is tested first, so an area below both bounds counts as BelowMinimum. The
    // negated form also sends a NaN AsProvided or AsMax to AboveMaximum, since NaN <= x is false.
    if (d.AsProvided < d.AsMin)
        c.SteelVerdict = TSteelVerdict::BelowMinimum;
    else if (!(d.AsProvided <= d.AsMax))
        c.SteelVerdict = TSteelVerdict::AboveMaximum;
    else
        c.SteelVerdict = TSteelVerdict::OK;
    return c;
}

// The order must match the states array in CheckState: index i there is entry i here, and index 6
// must stay the skin spacing.
const std::array<TCheckName, CheckCount> CheckNames{{
    {"Shear", "Shear"},
    {"Torsion", "Torsion"},
    {"MomentX", "Moment (Mux)"},
    {"MomentY", "Moment (Muy)"},
    {"StirrupSpacing", "Stirrup Spacing"},
    {"TorsionSteel", "Torsional Steel Area"},
    {"SkinSpacing", "Skin Reinf. Spacing"},
    {"LongBarSpacing", "Longit. Bar Spacing"},
    {"AxialX", "Axial Capacity X-axis"},
    {"MomentCapacityX", "Moment Capacity X-axis"},
    {"AxialY", "Axial Capacity Y-axis"},
    {"MomentCapacityY", "Moment Capacity Y-axis"},
    {"TensionSteel", "Area of Tension Steel"},
}};

int CheckState(const TResultChecks& c, int i) {
    // i must lie from 0 to CheckCount - 1, since it indexes this array directly.
    const bool states[CheckCount] = {
        c.Shear,        c.Torsion,         c.MomentX,        c.MomentY, c.StirrupSpacing,
        c.TorsionSteel, c.SkinSpacing,     c.LongBarSpacing, c.AxialX,  c.MomentCapacityX,
        c.AxialY,       c.MomentCapacityY, c.TensionSteel()};
    // Only the skin spacing can report "does not apply".
    if (i == 6 && !c.SkinSpacingApplies) return -1;
    return states[i] ? 1 : 0;
}

const char* SteelVerdictText(TSteelVerdict verdict) {
    switch (verdict) {
    case TSteelVerdict::BelowMinimum:
        return "Area of Tension Steel less than minumum";
    case TSteelVerdict::AboveMaximum:
        return "Area of Tension Steel greater than maximum";
    case TSteelVerdict::OK:
        break;
    }
    // OK falls through to here, and so does any value not named in the switch.
    return "Area of Tension Steel OK";
}

std::string OverallVerdictText(const TResultChecks& c) {
    std::string failing;
    for (int i = 0; i < CheckCount; ++i) {
        // Only failures (state 0) are listed; passing (1) and not applying (-1) are skipped.
        if (CheckState(c, i) != 0) continue;
        if (!failing.empty()) failing += ", ";
        failing += CheckNames[size_t(i)].Caption;
    }
    // The biaxial caption always comes last. For example, with Shear and Biaxial Bending failing,
    // the line reads "Design fails: Shear, Biaxial Bending".
    if (c.BiaxialApplies && !c.Biaxial) failing += (failing.empty() ? "" : ", ") + std::string(BiaxialCheckCaption);
    return failing.empty() ? "Design OK" : "Design fails: " + failing;
}

std::string FaultMessage(const TRunFault& fault) {
    // A TRunFault that tests false means the run completed, and the message is empty.
    if (!fault) return {};
    std::string caption = fault.Field;
    std::vector<std::string> inputs;
    if (StartsWith(fault.Field, "InteractionX.") || StartsWith(fault.Field, "InteractionY.")) {
        // The diagram about X has the depth h, the one about Y the width b.
        const bool aboutX = fault.Field[11] == 'X';
        const std::string field = fault.Field.substr(13);
        const char* depth = aboutX ? in::h : in::b;
        caption = std::string("P-M Diagram about ") + (aboutX ? "X" : "Y") + " (" + field + ")";
        if (field == "EccDesign")
            inputs = {in::Pu};
        else if (StartsWith(field, "CFlex") || StartsWith(field, "Eps") || field == "AsFlex")
            inputs = {in::BarSize, in::BarCount};
        else
            inputs = {depth, in::cc, in::BarCount};
    } else {
        // The first entry with an equal name wins. Without a match, the caption stays the raw
        // field name and inputs stays empty.
        for (const TFieldWords& w : RunFields) {
            if (fault.Field != w.Field) continue;
            caption = w.Caption;
            inputs.assign(w.Inputs.begin(), w.Inputs.end());
            break;
        }
    }
    std::string text = "Could not compute " + caption + " (" + FaultKindText(fault.Kind) + ")";
    // The ": check ..." clause appears only when some inputs are known for the field.
    if (!inputs.empty()) text += ": check " + Enumerate(inputs);
    return text + ".";
}
