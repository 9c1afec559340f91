// Find Reinforcement: tries every combination of section size, main bars,
// stirrups and skin bars over given ranges, keeps the designs that pass
// every check of the results panel and whose bars fit in one layer, and
// ranks them by cost. The result is that of an exhaustive search.
//
// Cost per unit length, in concrete-volume units (in^3 per in):
//   (b*h - A_long) + R * (A_long + A_stirrup * Ph / s)
// with A_long the area of all longitudinal bars (top, bottom, skin),
// A_stirrup the area of one stirrup bar, Ph the stirrup's centreline
// perimeter from the design run, s the stirrup spacing and R the price of
// steel per unit volume over that of concrete. Costs equal to a millionth
// tie; ties go to the smaller A_long, then the larger spacing, then the
// earlier candidate.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GBClasses.h"

// The values tried for each varied input. Candidates are enumerated with
// BeamWidth outermost and SkinBarCount innermost, in the order listed; the
// bottom bars always equal the top bars.
struct TFinderSpace {
    std::vector<long double> BeamWidth;      // in
    std::vector<long double> BeamDepth;      // in
    std::vector<int32_t> TopBarSize;         // bar numbers of the record's standard
    std::vector<int32_t> TopBarCount;        // bars per layer
    std::vector<int32_t> StirrupBarSize;
    std::vector<long double> StirrupSpacing; // in
    std::vector<int32_t> SkinBarSize;
    std::vector<int32_t> SkinBarCount;       // on both side faces together

    uint64_t Count() const; // candidates; 0 when any list is empty
};

// The names of the varied inputs, as the command line and the JSON call them.
inline constexpr std::array<const char*, 8> FinderInputNames = {
    "BeamWidth",      "BeamDepth",      "TopBarSize",  "TopBarCount",
    "StirrupBarSize", "StirrupSpacing", "SkinBarSize", "SkinBarCount"};

// The space searched when nothing else is asked: b and h and the skin bars
// as in the record, every bar size of the record's catalogue, 2 to 12 bars
// per layer, the three smallest bar sizes for stirrups, spacings from 3 to
// 12 in by 0.5 in.
TFinderSpace DefaultFinderSpace(const TGBData& record);

struct TFinderOptions {
    long double SteelPriceRatio = 100; // R
    int Top = 10;                      // designs listed
    int Threads = 0;                   // 0: one per core
    // Set by another thread to stop the search; the designs found so far are
    // returned with Cancelled set.
    const std::atomic<bool>* Cancel = nullptr;
    // Candidates tried so far, for a progress bar in another thread.
    std::atomic<uint64_t>* Done = nullptr;
};

struct TFinderDesign {
    long double BeamWidth = 0;
    long double BeamDepth = 0;
    int32_t TopBarSize = 0;
    int32_t TopBarCount = 0;
    int32_t StirrupBarSize = 0;
    long double StirrupSpacing = 0;
    int32_t SkinBarSize = 0;
    int32_t SkinBarCount = 0;
    long double Cost = 0;
    long double LongitudinalArea = 0; // A_long, in^2
    // The largest utilisation of the results panel (%), and its check:
    // "Shear", "Torsion", "MomentX" or "MomentY".
    long double MaxUtilization = 0;
    std::string GoverningCheck;
    uint64_t Candidate = 0; // its place in the enumeration

    // Puts the design's inputs into a record (bottom bars as the top bars).
    void ApplyTo(TGBData& record) const;
};

struct TFinderResult {
    uint64_t Candidates = 0; // tried (all of the space unless cancelled)
    uint64_t Passing = 0;    // passed every check and fit
    std::vector<TFinderDesign> Designs; // the cheapest, best first
    bool Cancelled = false;
    // Why candidates failed: a count per check of the results panel
    // (CheckNames order), then "the bars do not fit" and "the run stopped".
    std::array<uint64_t, 15> Failures{};
    // Empty when designs were found; otherwise what fails most often.
    std::string Note;
};

// Whether `count` bars of diameter `barDia` fit in one layer of a section
// `width` wide with the given clear cover and stirrup diameter (clear
// spacing at least the bar diameter and at least 1 in).
bool BarsFit(long double width, long double cover, long double stirrupDia, int32_t count,
             long double barDia);

// The search. `record` supplies every input that is not varied.
TFinderResult FindReinforcement(const TGBData& record, const TFinderSpace& space,
                                const TFinderOptions& options = {});
