// Internal steps of the design run, shared by the engine's source files.
// They throw gbarith::TArithFault at an arithmetic fault.
#pragma once

#include "engine/GBClasses.h"

// All steps of TGBData::Calculate after the results were reset.
void RunDesign(TGBData& record);

// The interaction record of one axis (yLayout: the Y bar layout).
void FillInteraction(const TGBData& record, TInteractionAxis& axis, bool yLayout,
                     int32_t midBarCount, long double w, long double d, long double mu);

// Strength reduction factor for a net tensile strain of the extreme steel.
long double FlexurePhi(long double epsT, long double fy);
