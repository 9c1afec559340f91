// The pass/fail verdicts of a calculated design record, the overall verdict
// and the words that say why a run stopped. One set of rules for the results
// panel, the report and the command-line tool; the window only chooses the
// pictures and colours.
#pragma once

#include <array>
#include <string>

#include "engine/GBClasses.h"

struct TStrainCompatibility;

enum class TSteelVerdict { OK, BelowMinimum, AboveMaximum };

struct TResultChecks {
    bool Shear = false;                             // Image2
    bool Torsion = false;                           // Image3
    bool MomentX = false;                           // Image7
    bool MomentY = false;                           // Image13
    bool StirrupSpacing = false;                    // Image4
    bool TorsionSteel = false;                      // Image5
    bool SkinSpacingApplies = false;                // Image6 shown
    bool SkinSpacing = false;                       // Image6
    bool LongBarSpacing = false;                    // Image12
    bool AxialX = false;                            // Image8
    bool MomentCapacityX = false;                   // Image10
    bool AxialY = false;                            // Image9
    bool MomentCapacityY = false;                   // Image11
    TSteelVerdict SteelVerdict = TSteelVerdict::OK; // Label92
    // The biaxial strain-compatibility check, where the caller added it.
    bool BiaxialApplies = false;
    bool Biaxial = false; // Image14

    bool TensionSteel() const { return SteelVerdict == TSteelVerdict::OK; }
    // No check fails (a check that does not apply does not count).
    bool Passes() const;
};

// A value the run could not compute (NaN) never passes; a utilisation passes
// when it is a number from 0 up to, not including, 100; the stirrup spacing
// must be above zero and below the maximum; axial loads and moments are
// compared with the capacities at the design eccentricity by magnitude.
TResultChecks EvaluateChecks(const TGBData& record);
// The same with the biaxial check of the strain-compatibility model, as the
// window and the report judge the design.
TResultChecks EvaluateChecks(const TGBData& record, const TStrainCompatibility& sc);
inline constexpr const char* BiaxialCheckCaption = "Biaxial Bending";

// One check as the command-line tool names it and as the overall verdict
// line calls it.
struct TCheckName {
    const char* Key;     // "Shear", "StirrupSpacing", ...
    const char* Caption; // "Shear", "Stirrup Spacing", ...
};
inline constexpr int CheckCount = 13;
extern const std::array<TCheckName, CheckCount> CheckNames;

// The verdict of check i (in the order of CheckNames): 1 passes, 0 fails,
// -1 does not apply.
int CheckState(const TResultChecks& checks, int i);

// "Area of Tension Steel OK", "... less than minumum", "... greater than maximum".
const char* SteelVerdictText(TSteelVerdict verdict);

// "Design OK", or "Design fails: " and the captions of the failing checks
// (the biaxial check last, where it applies).
std::string OverallVerdictText(const TResultChecks& checks);

// What the results panel says of a run that stopped at an arithmetic fault,
// e.g. "Could not compute Steel Shear Capacity (division by zero): check
// Stirrup Spacing."; empty when the run completed.
std::string FaultMessage(const TRunFault& fault);
