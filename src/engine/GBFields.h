// Name tables of the design record's numeric fields, in declaration order,
// for code that treats fields by name: the command-line tool, the result
// reset of the design run and the tests.
#pragma once

#include <array>
#include <utility>

#include "engine/GBClasses.h"

// A field's name paired with a pointer to that member of Owner. For a TGBData `r` and a table
// entry `f`, `r.*(f.second)` reads or assigns the field, so a loop over a table can reach every
// listed field without naming any of them. Owner and T are separate parameters so the same alias
// serves both the record's long double and int32_t fields and the scalars of TInteractionAxis. The
// std::array sizes (13, 9, 42, 38) must equal the number of entries that follow.
template <typename Owner, typename T> using TNamedField = std::pair<const char*, T Owner::*>;

// Group 1 extended-precision inputs.
inline constexpr std::array<TNamedField<TGBData, long double>, 13> InputFloatFields{{
    {"Vux", &TGBData::Vux},
    {"Tu", &TGBData::Tu},
    {"Pu", &TGBData::Pu},
    {"BeamWidth", &TGBData::BeamWidth},
    {"BeamDepth", &TGBData::BeamDepth},
    {"Qu", &TGBData::Qu},
    {"BeamLength", &TGBData::BeamLength},
    {"Fc", &TGBData::Fc},
    {"Fy", &TGBData::Fy},
    {"StirrupSpacing", &TGBData::StirrupSpacing},
    {"ClearCover", &TGBData::ClearCover},
    {"Mux", &TGBData::Mux},
    {"Muy", &TGBData::Muy},
}};

// Group 1 integer inputs (bar numbers and counts).
inline constexpr std::array<TNamedField<TGBData, int32_t>, 9> InputIntFields{{
    {"TopBarSize", &TGBData::TopBarSize},
    {"TopBarCount", &TGBData::TopBarCount},
    {"BottomBarSize", &TGBData::BottomBarSize},
    {"BottomBarCount", &TGBData::BottomBarCount},
    {"StirrupBarSize", &TGBData::StirrupBarSize},
    {"TorsionBarSize", &TGBData::TorsionBarSize},
    {"TorsionBarCount", &TGBData::TorsionBarCount},
    {"SkinBarSize", &TGBData::SkinBarSize},
    {"SkinBarCount", &TGBData::SkinBarCount},
}};

// Group 2 scalar results.
inline constexpr std::array<TNamedField<TGBData, long double>, 42> ResultFields{{
    {"PhiShear", &TGBData::PhiShear},
    {"EffDepthTop", &TGBData::EffDepthTop},
    {"EffDepthBottom", &TGBData::EffDepthBottom},
    {"PhiVc", &TGBData::PhiVc},
    {"PhiVs", &TGBData::PhiVs},
    {"VuExcess", &TGBData::VuExcess},
    {"Av", &TGBData::Av},
    {"AvRequired", &TGBData::AvRequired},
    {"AvMin", &TGBData::AvMin},
    {"X1", &TGBData::X1},
    {"Y1", &TGBData::Y1},
    {"Acp", &TGBData::Acp},
    {"Pcp", &TGBData::Pcp},
    {"Ph", &TGBData::Ph},
    {"Aoh", &TGBData::Aoh},
    {"Ao", &TGBData::Ao},
    {"PhiTth", &TGBData::PhiTth},
    {"AlMin", &TGBData::AlMin},
    {"AvtMin", &TGBData::AvtMin},
    {"AtAvailable", &TGBData::AtAvailable},
    {"SkinSpacing", &TGBData::SkinSpacing},
    {"TensionBarDepth", &TGBData::TensionBarDepth},
    {"AsProvided", &TGBData::AsProvided},
    {"AsMin", &TGBData::AsMin},
    {"AsMax", &TGBData::AsMax},
    {"VuLoad", &TGBData::VuLoad},
    {"MuLoad", &TGBData::MuLoad},
    {"VuTotal", &TGBData::VuTotal},
    {"MuxTotal", &TGBData::MuxTotal},
    {"MuyTotal", &TGBData::MuyTotal},
    {"PhiVn", &TGBData::PhiVn},
    {"ShearUtilization", &TGBData::ShearUtilization},
    {"PhiTn", &TGBData::PhiTn},
    {"TorsionUtilization", &TGBData::TorsionUtilization},
    {"PhiMnx", &TGBData::PhiMnx},
    {"PhiMny", &TGBData::PhiMny},
    {"MuxUtilization", &TGBData::MuxUtilization},
    {"MuyUtilization", &TGBData::MuyUtilization},
    {"MaxStirrupSpacing", &TGBData::MaxStirrupSpacing},
    {"AlRequired", &TGBData::AlRequired},
    {"MaxSkinSpacing", &TGBData::MaxSkinSpacing},
    {"LongBarSpacing", &TGBData::LongBarSpacing},
}};

// Scalar fields of an interaction record (its Points come first).
inline constexpr std::array<TNamedField<TInteractionAxis, long double>, 38> InteractionFields{{
    {"EffDepth", &TInteractionAxis::EffDepth},
    {"Gamma", &TInteractionAxis::Gamma},
    {"Beta1", &TInteractionAxis::Beta1},
    {"MainBarArea", &TInteractionAxis::MainBarArea},
    {"SkinBarArea", &TInteractionAxis::SkinBarArea},
    {"AsTotal", &TInteractionAxis::AsTotal},
    {"Ag", &TInteractionAxis::Ag},
    {"RhoEnd", &TInteractionAxis::RhoEnd},
    {"RhoMid", &TInteractionAxis::RhoMid},
    {"RhoTotal", &TInteractionAxis::RhoTotal},
    {"MidCountFactor", &TInteractionAxis::MidCountFactor},
    {"MidMomentFactor0", &TInteractionAxis::MidMomentFactor0},
    {"MidMomentFactor15", &TInteractionAxis::MidMomentFactor15},
    {"MidMomentFactor30", &TInteractionAxis::MidMomentFactor30},
    {"MidMomentFactor60", &TInteractionAxis::MidMomentFactor60},
    {"ConcTerm0", &TInteractionAxis::ConcTerm0},
    {"SteelTerm0", &TInteractionAxis::SteelTerm0},
    {"ConcTerm15", &TInteractionAxis::ConcTerm15},
    {"SteelTerm15", &TInteractionAxis::SteelTerm15},
    {"ConcTerm30", &TInteractionAxis::ConcTerm30},
    {"SteelTerm30", &TInteractionAxis::SteelTerm30},
    {"ConcTerm60", &TInteractionAxis::ConcTerm60},
    {"SteelTerm60", &TInteractionAxis::SteelTerm60},
    {"MidTensionShare", &TInteractionAxis::MidTensionShare},
    {"AsFlex", &TInteractionAxis::AsFlex},
    {"CFlex", &TInteractionAxis::CFlex},
    {"AFlex", &TInteractionAxis::AFlex},
    {"CFlexSingle", &TInteractionAxis::CFlexSingle},
    {"AFlexSingle", &TInteractionAxis::AFlexSingle},
    {"EpsCu", &TInteractionAxis::EpsCu},
    {"EpsComp", &TInteractionAxis::EpsComp},
    {"FsComp", &TInteractionAxis::FsComp},
    {"AsCompEquiv", &TInteractionAxis::AsCompEquiv},
    {"AsNet", &TInteractionAxis::AsNet},
    {"EpsT", &TInteractionAxis::EpsT},
    {"PhiFlex", &TInteractionAxis::PhiFlex},
    {"PhiMnFlex", &TInteractionAxis::PhiMnFlex},
    {"EccDesign", &TInteractionAxis::EccDesign},
}};

// Every scalar of an interaction record and every field of its points.
inline void SetAllInteractionFields(TInteractionAxis& axis, long double value) {
    // Each of the InteractionPointCount points gets the value in PhiPn, PhiMn and Ecc alike, taken
    // in that declaration order by the braced assignment. Passing NaN marks the whole diagram,
    // including the design-eccentricity point at index DesignPoint, as not computed.
    for (auto& p : axis.Points)
        p = {value, value, value};
    // The scalars are reached only through InteractionFields, which lists all 38 long double
    // members of TInteractionAxis. A member added to the struct but not to the table would keep
    // its previous value here, and it would also stay unnamed for the command-line tool and the
    // tests that read fields by name.
    for (const auto& f : InteractionFields)
        axis.*(f.second) = value;
}
