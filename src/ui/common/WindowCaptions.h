// The fixed captions of the main window's labels, keyed by the labels'
// object names. The window shows them and the printed report reads them; a
// report made without a window (the command-line tool) takes them from here,
// so both print the same words. Plain C++.
#pragma once

#include <string_view>

struct TWindowCaption {
    std::string_view Name;
    std::string_view Caption;
};

inline constexpr TWindowCaption WindowCaptions[] = {
    // Project header.
    {"Label57", "Organization"},
    {"Label59", "Project Name"},
    {"Label55", "Job #"},
    {"Label58", "Design by"},
    {"Label56", "Date"},
    // Inputs.
    {"Label1", "Units"},
    {"Label3", "Factored Shear (Vux)"},
    {"Label26", "Factored Torsion (Tu)"},
    {"Label28", "Fact. Ult. Axial Load (Pu)"},
    {"Label88", "Fact. Ult. Down. Load (Qu)"},
    {"Label40", "Factored Moment (Mux)"},
    {"Label42", "Factored Moment (Muy)"},
    {"Label90", "Beam Length (L)"},
    {"Label4", "Beam Width (b)"},
    {"Label6", "Beam Depth (h)"},
    {"Label8", "Concrete Strength (f'c)"},
    {"Label2", "Rebar Standard"},
    {"Label30", "Steel Strength (fy)"},
    {"Label32", "Clear Cover (cc)"},
    {"Label10", "Size of Top and Bottom Bars"},
    {"Label12", "Nr. of Top and Bottom Bars"},
    {"Label14", "Size of Stirrups"},
    {"Label16", "Stirrup Spacing"},
    {"Label19", "Size of Skin Reinf."},
    {"Label17", "Total of Skin Steel Bars"},
    {"Label35", "1. Designed as ult. strength concrete\n"
                "2. Standard Zirav Uzod sections (non-prestressed, uniform and rectangular "
                "sections, with single closed, transverse stirrups)\n"
                "3. Input Forces at common critical section.\n"
                "4. The Shear Capacity is calculated independently, the Torsion Capacity is "
                "calculated as residual capacity based on given Ultimate Shear"},
    // Results.
    {"Label22", "Shear"},
    {"Label23", "Torsion"},
    {"Label60", "Capacity"},
    {"Label61", "Utilization"},
    {"Label20", "Max Stirrup Spacing"},
    {"Label21", "Required Tors. Steel Area"},
    {"Label64", "Max spacing of skin reinf."},
    {"Label44", "Member Uniaxial Capacity at Design Eccentricity"},
    {"Label46", "X-axis"},
    {"Label54", "Y-axis"},
};

// The caption of a label by its object name; empty for a label whose text
// changes with the design (units, the spacing check) or an unknown name.
constexpr std::string_view WindowCaption(std::string_view name) {
    for (const TWindowCaption& c : WindowCaptions)
        if (c.Name == name) return c.Caption;
    return {};
}

// The caption of the spacing check of the longitudinal bars (Label82), which
// names its limit in the unit system shown (0 English, 1 SI).
constexpr std::string_view LongBarSpacingCaption(int units) {
    return units == 1 ? "Sp. btw. longit. bars < 305 mm" : "Sp. between longit. bars < 12\"";
}
