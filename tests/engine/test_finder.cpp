// Find Reinforcement: the search over combinations and its ranking.

#include <cmath>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Finder.h"
#include "engine/ResultChecks.h"

namespace {

// The default design with every varied input fixed at its value.
TFinderSpace FixedSpace(const TGBData& r) {
    TFinderSpace s;
    s.BeamWidth = {r.BeamWidth};
    s.BeamDepth = {r.BeamDepth};
    s.TopBarSize = {r.TopBarSize};
    s.TopBarCount = {r.TopBarCount};
    s.StirrupBarSize = {r.StirrupBarSize};
    s.StirrupSpacing = {r.StirrupSpacing};
    s.SkinBarSize = {r.SkinBarSize};
    s.SkinBarCount = {r.SkinBarCount};
    return s;
}

} // namespace

TEST(Finder, BarsFitInOneLayer) {
    struct TCase {
        long double Width, Cover, Stirrup;
        int32_t Count;
        long double Bar;
        bool Fits;
    };
    // 24 - 6 - 1 - 4 x 0.75 = 14 >= 3 x 1; 12 - 4 - 1 - 4 x 1.41 = 1.36 < 3 x 1.41.
    for (const TCase& c : {TCase{24, 3, 0.5L, 4, 0.75L, true}, TCase{12, 2, 0.5L, 4, 1.41L, false},
                           // exactly the clear spacing: 10 - 4 - 1 - 2 = 3 = 3 x 1
                           TCase{10, 2, 0.5L, 4, 0.5L, true},
                           TCase{10, 2, 0.5L, 5, 0.5L, false},
                           // large bars: the spacing is the diameter, not 1 in
                           TCase{16, 2, 0.5L, 3, 2.0L, true}, TCase{14.9L, 2, 0.5L, 3, 2.0L, false}})
        EXPECT_EQ(BarsFit(c.Width, c.Cover, c.Stirrup, c.Count, c.Bar), c.Fits)
            << double(c.Width) << " " << c.Count;
}

TEST(Finder, ATinySpaceKnownByHand) {
    // The default 24 x 24 in section with 4 + 4 #6 and #4 stirrups; at 4 in
    // the stirrups pass, at 10 in they are wider apart than allowed (8.68 in)
    // and too few for the torsion.
    TGBData r;
    TFinderSpace s = FixedSpace(r);
    s.StirrupSpacing = {10, 4};
    const TFinderResult found = FindReinforcement(r, s);
    EXPECT_EQ(found.Candidates, 2u);
    EXPECT_EQ(found.Passing, 1u);
    ASSERT_EQ(found.Designs.size(), 1u);
    const TFinderDesign& d = found.Designs[0];
    EXPECT_EQ(d.StirrupSpacing, 4);
    EXPECT_EQ(d.Candidate, 1u);
    // A_long = 8 x 0.44 = 3.52 in^2; Ph = 2 x (17.5 + 17.5) = 70 in; A_stirrup 0.20 in^2:
    // (576 - 3.52) + 100 x (3.52 + 0.20 x 70 / 4) = 572.48 + 702 = 1274.48
    EXPECT_NEAR(double(d.LongitudinalArea), 3.52, 1e-12);
    EXPECT_NEAR(double(d.Cost), 1274.48, 1e-9);
    EXPECT_EQ(d.GoverningCheck, "Torsion");
    EXPECT_GT(d.MaxUtilization, 40);
    EXPECT_LT(d.MaxUtilization, 100);
    EXPECT_EQ(found.Failures[1], 1u); // Torsion
    EXPECT_EQ(found.Failures[4], 1u); // StirrupSpacing
    EXPECT_TRUE(found.Note.empty());
}

TEST(Finder, TiesGoToLessSteelThenWiderSpacingThenTheEarlierCandidate) {
    TGBData r;
    TFinderSpace s = FixedSpace(r);
    // R = 1: the cost is b*h + A_stirrup*Ph/s, the same for every bar choice.
    s.TopBarSize = {6, 5, 7};
    s.TopBarCount = {4, 3};
    s.StirrupSpacing = {3.5L, 4};
    TFinderOptions o;
    o.SteelPriceRatio = 1;
    o.Top = 100;
    const TFinderResult found = FindReinforcement(r, s, o);
    ASSERT_GE(found.Designs.size(), 4u);
    for (size_t i = 1; i < found.Designs.size(); ++i) {
        const TFinderDesign& a = found.Designs[i - 1];
        const TFinderDesign& b = found.Designs[i];
        ASSERT_LE(a.Cost, b.Cost + 1e-9L);
        if (std::abs(a.Cost - b.Cost) < 1e-9L) {
            ASSERT_LE(a.LongitudinalArea, b.LongitudinalArea);
            if (a.LongitudinalArea == b.LongitudinalArea) {
                ASSERT_GE(a.StirrupSpacing, b.StirrupSpacing);
                if (a.StirrupSpacing == b.StirrupSpacing) {
                    ASSERT_LT(a.Candidate, b.Candidate);
                }
            }
        }
    }
    // The widest spacing is cheapest; among its designs the least steel first.
    EXPECT_EQ(found.Designs[0].StirrupSpacing, 4);
    EXPECT_EQ(found.Designs[1].StirrupSpacing, 4);
    EXPECT_LT(found.Designs[0].LongitudinalArea, found.Designs[1].LongitudinalArea);

    // Equal in everything but their place: the earlier candidate first.
    TFinderSpace same = FixedSpace(r);
    same.SkinBarSize = {5, 6}; // no skin bars: the size changes nothing
    const TFinderResult twins = FindReinforcement(r, same);
    ASSERT_EQ(twins.Designs.size(), 2u);
    EXPECT_EQ(twins.Designs[0].Cost, twins.Designs[1].Cost);
    EXPECT_EQ(twins.Designs[0].Candidate, 0u);
    EXPECT_EQ(twins.Designs[1].Candidate, 1u);
}

TEST(Finder, TheListIsThatOfAnExhaustiveSearchWhateverTheThreads) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 8; ++trial) {
        TGBData r;
        r.RebarStandard = uint8_t(random() % RebarStandardCount);
        TFinderSpace s = DefaultFinderSpace(r);
        s.BeamWidth = {12, 18, 24};
        s.BeamDepth = {18, 30};
        s.StirrupSpacing = {3, 5, 7, 9};
        s.SkinBarCount = {0, 2};
        TFinderOptions all;
        all.Top = 1000000;
        all.Threads = 1;
        all.SteelPriceRatio = (long double)(random() % 200);
        const TFinderResult everything = FindReinforcement(r, s, all);
        TFinderOptions top = all;
        top.Top = 1 + int(random() % 12);
        top.Threads = 2 + trial % 3;
        const TFinderResult best = FindReinforcement(r, s, top);
        EXPECT_EQ(best.Candidates, s.Count());
        EXPECT_EQ(best.Passing, everything.Passing);
        EXPECT_EQ(everything.Designs.size(), everything.Passing);
        ASSERT_EQ(best.Designs.size(), std::min<size_t>(size_t(top.Top), everything.Designs.size()));
        for (size_t i = 0; i < best.Designs.size(); ++i)
            EXPECT_EQ(best.Designs[i].Candidate, everything.Designs[i].Candidate) << trial;
    }
}

TEST(Finder, NothingPassingSaysWhatFailsMostOften) {
    TGBData r;
    TFinderSpace s = FixedSpace(r);
    s.TopBarCount = {11, 12}; // too many #6 bars for 24 in
    const TFinderResult found = FindReinforcement(r, s);
    EXPECT_EQ(found.Passing, 0u);
    EXPECT_TRUE(found.Designs.empty());
    EXPECT_EQ(found.Note,
              "No candidate passes; most often the bars do not fit in one layer (2 of 2 "
              "candidates).");
}

TEST(Finder, CancelStopsTheSearchAtOnce) {
    TGBData r;
    TFinderSpace s = DefaultFinderSpace(r);
    s.BeamWidth = {};
    for (int b = 10; b <= 60; ++b)
        s.BeamWidth.push_back(b);
    s.BeamDepth = {24, 30, 36, 42};
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> done{0};
    TFinderOptions o;
    o.Cancel = &cancel;
    o.Done = &done;
    TFinderResult found;
    std::thread search([&] { found = FindReinforcement(r, s, o); });
    while (done.load() < 1000)
        std::this_thread::yield();
    cancel = true;
    search.join();
    EXPECT_TRUE(found.Cancelled);
    EXPECT_LT(found.Candidates, s.Count());
    EXPECT_EQ(found.Candidates, done.load());
}
