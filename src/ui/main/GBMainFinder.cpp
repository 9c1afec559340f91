// Find Reinforcement: the Tools menu's search and what it puts into the
// inputs.

#include "engine/Finder.h"
#include "ui/finder/FindReinforcement.h"
#include "ui/main/GBMain.h"

void TfrmGBMain::AFindReinforcementExecute() {
    TfrmFindReinforcement dialog(*Data, Dialogs, this);
    dialog.Apply = [this](const TFinderDesign& design) { ApplyFoundDesign(design); };
    dialog.exec();
}

void TfrmGBMain::ApplyFoundDesign(const TFinderDesign& design) {
    // The record takes the design's exact values (a field in SI units would
    // round a width in inches); the fields show them, the design is
    // recalculated and the project is modified, as after typing.
    design.ApplyTo(*Data);
    DisplayDesign();
    SetModified(true);
}
