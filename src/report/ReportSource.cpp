/*
 * Builds, from a calculated design record, the same report source the main window fills from its
 * controls: captions, field values, unit captions, pass/fail tags and the logo box.
 * ReportSourceFromRecord first copies every window caption, then overwrites entries by control
 * name with record values formatted through FieldValueText and the field tags in the tables below,
 * so a name present in both ends with the record's text. The checks come from StrainCompatibility
 * fed into EvaluateChecks, and their outcomes become the 0/1 tags that TReportSource::Fails reads.
 */
#include "report/ReportSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GBClasses.h"
#include "engine/ResultChecks.h"
#include "engine/StrainCompatibility.h"
#include "ui/common/WindowCaptions.h"
#include "units/ConvertUnits.h"
#include "units/NumberText.h"

namespace {

// The logo's slot in the header, in pixels at the design size.
constexpr int LogoSlotHeight = 73;
constexpr int LogoSlotWidth = 173;

// A numeric field of the window: its edit, its field tag and its value.
struct TShownField {
    const char* Edit;
    int Tag;
    long double TGBData::*Value;
};

// A unit caption and the field whose unit it shows.
struct TShownUnit {
    const char* Label;
    int Tag;
};

// The tag picks the decimals, bounds and unit of each value; one tag may serve several edits, as
// 45 formats PhiTn, PhiMnx and PhiMny alike.
constexpr TShownField InputFields[] = {
    {"Edit_1", 1, &TGBData::Vux},         {"Edit_2", 2, &TGBData::Tu},
    {"Edit_3", 3, &TGBData::Pu},          {"Edit_4", 4, &TGBData::BeamWidth},
    {"Edit_5", 5, &TGBData::BeamDepth},   {"Edit_6", 6, &TGBData::Fc},
    {"Edit_7", 7, &TGBData::Fy},          {"Edit_8", 18, &TGBData::ClearCover},
    {"Edit_11", 17, &TGBData::StirrupSpacing}, {"Edit_14", 19, &TGBData::Mux},
    {"Edit_15", 20, &TGBData::Muy},       {"Edit_16", 50, &TGBData::Qu},
    {"Edit_17", 51, &TGBData::BeamLength},
};

constexpr TShownField ResultFields[] = {
    {"Edit_R1", 43, &TGBData::PhiVn},
    {"Edit_R2", 44, &TGBData::ShearUtilization},
    {"Edit_R3", 45, &TGBData::PhiTn},
    {"Edit_R4", 46, &TGBData::TorsionUtilization},
    {"Edit_R14", 45, &TGBData::PhiMnx},
    {"Edit_R15", 46, &TGBData::MuxUtilization},
    {"Edit_R14y", 45, &TGBData::PhiMny},
    {"Edit_R15y", 46, &TGBData::MuyUtilization},
    {"Edit_R5", 47, &TGBData::MaxStirrupSpacing},
    {"Edit_R6", 48, &TGBData::AlRequired},
    {"Edit_R7", 49, &TGBData::MaxSkinSpacing},
    {"Edit_R16", 49, &TGBData::LongBarSpacing},
};

// Each caption's text comes from its tag's UnitKind through UnitLabel, so no unit text is stored
// here.
constexpr TShownUnit Units[] = {
    // Inputs.
    {"Label25", 1}, {"Label27", 2}, {"Label29", 3}, {"Label89", 50}, {"Label41", 19},
    {"Label43", 20}, {"Label91", 51}, {"Label5", 4}, {"Label7", 5}, {"Label9", 6},
    {"Label31", 7}, {"Label33", 18}, {"Label36", 17},
    // Results.
    {"Label24", 43}, {"Label37", 45}, {"Label79", 45}, {"Label86", 45}, {"Label47", 47},
    {"Label83", 49}, {"Label48", 48}, {"Label65", 49},
};

// The utilisations' unit captions.
constexpr const char* PercentLabels[] = {"Label38", "Label39", "Label80", "Label87"};

// The text of a bar-size combo box: the bar's name, or the catalogue's first
// bar when the size is not in the record's catalogue (the box then shows its
// first item).
std::string ShownBarName(const TGBData& r, int32_t size) {
    // Rows of size 0 are skipped. For a catalogue listing sizes 0, 4 and 5, size 5 returns the
    // name of 5 and size 9 walks the whole table and returns the name of 4; a catalogue with only
    // zero rows gives an empty text.
    std::string first;
    for (const TBarEntry& row : r.GetBarTable()) {
        if (row.Size == 0) continue;
        if (row.Size == size) return r.BarName(size);
        if (first.empty()) first = r.BarName(row.Size);
    }
    return first;
}

} // namespace

// The height is always the slot's 73; the width is scaled to that height, rounded to the nearest
// integer and capped at 173. A 400 x 200 picture gives 146 x 73; a 1000 x 200 picture gives 365,
// capped to 173 x 73; a zero or negative side gives 0 x 73.
void LogoBoxSize(int pictureWidth, int pictureHeight, int& boxWidth, int& boxHeight) {
    boxWidth = 0;
    boxHeight = LogoSlotHeight;
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    const double w = std::nearbyint(double(pictureWidth) * LogoSlotHeight / double(pictureHeight));
    boxWidth = int(std::min(w, double(LogoSlotWidth)));
}

TReportSource ReportSourceFromRecord(const TGBData& r, const std::string& sep,
                                     const std::string& dateText) {
    TReportSource s;
    s.DecimalSeparator = sep;
    for (const TWindowCaption& c : WindowCaptions)
        s.Texts[std::string(c.Name)] = std::string(c.Caption);

    s.Texts["Edit28"] = r.Organization;
    s.Texts["Edit33"] = r.ProjectName;
    s.Texts["Edit27"] = r.JobNumber;
    s.Texts["Edit29"] = r.DesignedBy;
    s.Texts["DateTimePicker1"] = dateText;

    for (const TShownField& f : InputFields)
        s.Texts[f.Edit] = FieldValueText(r.*f.Value, f.Tag, sep);
    s.Texts["Edit_9"] = FieldValueText(r.TopBarCount, 9, sep);
    s.Texts["Edit_13"] = FieldValueText(r.SkinBarCount, 16, sep);
    s.Texts["CB_1"] = ShownBarName(r, r.TopBarSize);
    s.Texts["CB_3"] = ShownBarName(r, r.StirrupBarSize);
    s.Texts["CB_5"] = ShownBarName(r, r.SkinBarSize);

    for (const TShownField& f : ResultFields)
        s.Texts[f.Edit] = FieldValueText(r.*f.Value, f.Tag, sep);
    // Both axes read the same DesignPoint entry of their interaction diagrams and are formatted
    // with tags 43, 45 and 47, as the matching results above are.
    const TInteractionPoint& x = r.InteractionX.Points[DesignPoint];
    const TInteractionPoint& y = r.InteractionY.Points[DesignPoint];
    s.Texts["Edit_RX1"] = FieldValueText(x.PhiPn, 43, sep);
    s.Texts["Edit_RX2"] = FieldValueText(x.PhiMn, 45, sep);
    s.Texts["Edit_RX3"] = FieldValueText(x.Ecc, 47, sep);
    s.Texts["Edit_RY1"] = FieldValueText(y.PhiPn, 43, sep);
    s.Texts["Edit_RY2"] = FieldValueText(y.PhiMn, 45, sep);
    s.Texts["Edit_RY3"] = FieldValueText(y.Ecc, 47, sep);

    // Unit captions; the area's "^2" is shown raised beside its label.
    for (const TShownUnit& u : Units) {
        // find returns npos when there is no '^', and substr(0, npos) keeps the whole caption;
        // otherwise everything from the first '^' on is cut, so a caption ending in "^2" loses it.
        const std::string caption = UnitLabel(FieldFormats[u.Tag].UnitKind);
        s.Texts[u.Label] = caption.substr(0, caption.find('^'));
    }
    for (const char* label : PercentLabels)
        s.Texts[label] = "%";
    s.Texts["Label45"] = "PhiPn, " + UnitLabel(ukForce);
    s.Texts["Label49"] = "PhiMn, " + UnitLabel(ukMoment);
    s.Texts["Label50"] = "e, " + UnitLabel(ukLength);
    s.Texts["Label82"] = std::string(LongBarSpacingCaption(r.Units));

    // EvaluateChecks takes the strain compatibility of the same record, so that is computed first.
    const TStrainCompatibility sc = StrainCompatibility(r);
    const TResultChecks c = EvaluateChecks(r, sc);
    const std::pair<const char*, bool> marks[] = {
        {"Image2", c.Shear},           {"Image3", c.Torsion},        {"Image7", c.MomentX},
        {"Image13", c.MomentY},        {"Image4", c.StirrupSpacing}, {"Image5", c.TorsionSteel},
        {"Image12", c.LongBarSpacing}, {"Image8", c.AxialX},         {"Image10", c.MomentCapacityX},
        {"Image9", c.AxialY},          {"Image11", c.MomentCapacityY},
    };
    for (const auto& [image, passed] : marks)
        s.Tags[image] = passed ? 0 : 1;
    // Image6 gets a tag only when skin spacing applies; otherwise it stays absent, which Fails
    // reads as not failing.
    if (c.SkinSpacingApplies) s.Tags["Image6"] = c.SkinSpacing ? 0 : 1;
    s.Tags["Image14"] = c.Biaxial ? 0 : 1;
    s.Texts["Label92"] = SteelVerdictText(c.SteelVerdict);

    // Without a logo, LogoWidth and LogoHeight keep their 0 x 0 defaults.
    if (r.Logo) LogoBoxSize(r.Logo->Width(), r.Logo->Height(), s.LogoWidth, s.LogoHeight);
    return s;
}
