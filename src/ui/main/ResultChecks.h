// The pass/fail verdicts of the results panel, computed from a calculated
// design record. Kept apart from the window so the rules can be read (and
// tested) on their own.
#pragma once

#include <QColor>
#include <QString>

#include "engine/GBClasses.h"

struct TResultChecks {
    bool Shear = false;              // Image2
    bool Torsion = false;            // Image3
    bool MomentX = false;            // Image7
    bool MomentY = false;            // Image13
    bool StirrupSpacing = false;     // Image4
    bool TorsionSteel = false;       // Image5
    bool SkinSpacingApplies = false; // Image6 shown
    bool SkinSpacing = false;        // Image6
    bool LongBarSpacing = false;     // Image12
    bool AxialX = false;             // Image8
    bool MomentCapacityX = false;    // Image10
    bool AxialY = false;             // Image9
    bool MomentCapacityY = false;    // Image11
    QString SteelVerdict;            // Label92
    QColor SteelVerdictColour;
};

// A value the run could not compute (NaN) never passes; a utilisation passes
// when it is a number from 0 up to, not including, 100.
TResultChecks EvaluateChecks(const TGBData& record);
