#include "ui/main/ResultChecks.h"

#include <cmath>

namespace {
bool IsNumber(long double v) {
    return !std::isnan(v);
}
bool UtilisationPasses(long double u) {
    return IsNumber(u) && u >= 0 && u < 100;
}
} // namespace

TResultChecks EvaluateChecks(const TGBData& d) {
    TResultChecks c;
    c.Shear = UtilisationPasses(d.ShearUtilization);
    c.Torsion = UtilisationPasses(d.TorsionUtilization);
    c.MomentX = UtilisationPasses(d.MuxUtilization);
    c.MomentY = UtilisationPasses(d.MuyUtilization);
    c.StirrupSpacing = d.StirrupSpacing < d.MaxStirrupSpacing;
    // The torsional longitudinal steel is checked against all main bars.
    const long double mainSteel =
        d.TopBarCount * static_cast<long double>(d.GetBar(d.TopBarSize).Area) +
        d.BottomBarCount * static_cast<long double>(d.GetBar(d.BottomBarSize).Area);
    c.TorsionSteel = IsNumber(d.AlRequired) && d.AlRequired < mainSteel;
    c.SkinSpacingApplies = IsNumber(d.MaxSkinSpacing);
    c.SkinSpacing = c.SkinSpacingApplies && d.SkinSpacing < d.MaxSkinSpacing;
    // 12 in in both unit systems (shown as 305 mm in SI).
    c.LongBarSpacing = IsNumber(d.LongBarSpacing) && d.LongBarSpacing < 12;
    // The capacities at the design eccentricity are magnitudes; so are the
    // actions compared with them, so that a tension load or a negative
    // moment cannot pass by its sign alone.
    const TInteractionPoint& x = d.InteractionX.Points[DesignPoint];
    const TInteractionPoint& y = d.InteractionY.Points[DesignPoint];
    c.AxialX = std::fabs(d.Pu) <= x.PhiPn;
    c.MomentCapacityX = std::fabs(d.MuxTotal) <= x.PhiMn;
    c.AxialY = std::fabs(d.Pu) <= y.PhiPn;
    c.MomentCapacityY = std::fabs(d.MuyTotal) <= y.PhiMn;

    c.SteelVerdictColour = QColor(255, 0, 0);
    if (d.AsProvided < d.AsMin) {
        c.SteelVerdict = QStringLiteral("Area of Tension Steel less than minumum");
    } else if (!(d.AsProvided <= d.AsMax)) {
        c.SteelVerdict = QStringLiteral("Area of Tension Steel greater than maximum");
    } else {
        c.SteelVerdict = QStringLiteral("Area of Tension Steel OK");
        c.SteelVerdictColour = QColor(0, 128, 0);
    }
    return c;
}
