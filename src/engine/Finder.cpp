#include "engine/Finder.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/ResultChecks.h"

namespace {

// Failure counters after the checks of the results panel.
constexpr size_t BarsDoNotFit = CheckCount;
constexpr size_t RunStopped = CheckCount + 1;

// Candidates handed to a thread at a time.
constexpr uint64_t Chunk = 256;

// Costs are ranked to a millionth of a cubic inch per inch: designs whose
// costs are equal on paper tie however the rounding of their arithmetic fell
// (with R = 1, for instance, the cost does not depend on the bars at all).
long double RankedCost(long double cost) {
    return std::nearbyint(cost * 1e6L);
}

// The ranking: cheaper first, then less longitudinal steel, then the wider
// stirrup spacing, then the earlier candidate.
bool Better(const TFinderDesign& a, const TFinderDesign& b) {
    const long double ca = RankedCost(a.Cost), cb = RankedCost(b.Cost);
    if (ca != cb) return ca < cb;
    if (a.LongitudinalArea != b.LongitudinalArea) return a.LongitudinalArea < b.LongitudinalArea;
    if (a.StirrupSpacing != b.StirrupSpacing) return a.StirrupSpacing > b.StirrupSpacing;
    return a.Candidate < b.Candidate;
}

// The cheapest designs one thread has seen: at most `limit`, kept as a
// heap whose top is the worst of them.
class TBest {
public:
    explicit TBest(size_t limit) : Limit(limit) {}
    void Offer(const TFinderDesign& d) {
        if (Limit == 0) return;
        if (Designs.size() < Limit) {
            Designs.push_back(d);
            std::push_heap(Designs.begin(), Designs.end(), Better);
        } else if (Better(d, Designs.front())) {
            std::pop_heap(Designs.begin(), Designs.end(), Better);
            Designs.back() = d;
            std::push_heap(Designs.begin(), Designs.end(), Better);
        }
    }
    std::vector<TFinderDesign> Designs;

private:
    size_t Limit;
};

// The candidate with the given place in the enumeration (BeamWidth outermost).
TFinderDesign Decode(const TFinderSpace& s, uint64_t index) {
    TFinderDesign d;
    d.Candidate = index;
    auto take = [&index](size_t n) {
        const size_t i = size_t(index % n);
        index /= n;
        return i;
    };
    d.SkinBarCount = s.SkinBarCount[take(s.SkinBarCount.size())];
    d.SkinBarSize = s.SkinBarSize[take(s.SkinBarSize.size())];
    d.StirrupSpacing = s.StirrupSpacing[take(s.StirrupSpacing.size())];
    d.StirrupBarSize = s.StirrupBarSize[take(s.StirrupBarSize.size())];
    d.TopBarCount = s.TopBarCount[take(s.TopBarCount.size())];
    d.TopBarSize = s.TopBarSize[take(s.TopBarSize.size())];
    d.BeamDepth = s.BeamDepth[take(s.BeamDepth.size())];
    d.BeamWidth = s.BeamWidth[take(s.BeamWidth.size())];
    return d;
}

struct TThreadResult {
    uint64_t Tried = 0;
    uint64_t Passing = 0;
    std::array<uint64_t, 15> Failures{};
    std::vector<TFinderDesign> Designs;
};

// One thread's share: chunks taken from `next` until the space is done.
void Search(const TGBData& base, const TFinderSpace& space, const TFinderOptions& options,
            std::atomic<uint64_t>& next, TThreadResult& out) {
    TGBData r = base; // each thread calculates its own record
    r.Logo.reset();   // not needed for the design run
    const uint64_t total = space.Count();
    const long double R = options.SteelPriceRatio;
    TBest best(size_t(std::max(0, options.Top)));
    for (;;) {
        const uint64_t first = next.fetch_add(Chunk);
        if (first >= total) break;
        const uint64_t last = std::min(total, first + Chunk);
        for (uint64_t i = first; i < last; ++i) {
            if (options.Cancel && options.Cancel->load(std::memory_order_relaxed)) {
                out.Designs = std::move(best.Designs);
                return;
            }
            TFinderDesign d = Decode(space, i);
            ++out.Tried;
            if (options.Done) options.Done->fetch_add(1, std::memory_order_relaxed);
            d.ApplyTo(r);
            const TBarEntry main = r.GetBar(d.TopBarSize);
            const TBarEntry stirrup = r.GetBar(d.StirrupBarSize);
            const TBarEntry skin = r.GetBar(d.SkinBarSize);
            if (!BarsFit(d.BeamWidth, r.ClearCover, stirrup.Dia, d.TopBarCount, main.Dia)) {
                ++out.Failures[BarsDoNotFit];
                continue;
            }
            r.Calculate();
            if (r.Fault) {
                ++out.Failures[RunStopped];
                continue;
            }
            const TResultChecks checks = EvaluateChecks(r);
            if (!checks.Passes()) {
                for (int c = 0; c < CheckCount; ++c)
                    if (CheckState(checks, c) == 0) ++out.Failures[size_t(c)];
                continue;
            }
            ++out.Passing;
            d.LongitudinalArea = 2.0L * d.TopBarCount * main.Area + d.SkinBarCount * skin.Area;
            d.Cost = (d.BeamWidth * d.BeamDepth - d.LongitudinalArea) +
                     R * (d.LongitudinalArea + stirrup.Area * r.Ph / d.StirrupSpacing);
            // The largest utilisation of the panel and the check it belongs to.
            const std::pair<const char*, long double> utilisations[] = {
                {"Shear", r.ShearUtilization},
                {"Torsion", r.TorsionUtilization},
                {"MomentX", r.MuxUtilization},
                {"MomentY", r.MuyUtilization}};
            d.MaxUtilization = -1;
            for (const auto& [name, u] : utilisations)
                if (u > d.MaxUtilization) {
                    d.MaxUtilization = u;
                    d.GoverningCheck = name;
                }
            best.Offer(d);
        }
    }
    out.Designs = std::move(best.Designs);
}

} // namespace

uint64_t TFinderSpace::Count() const {
    uint64_t n = 1;
    for (size_t size : {BeamWidth.size(), BeamDepth.size(), TopBarSize.size(), TopBarCount.size(),
                        StirrupBarSize.size(), StirrupSpacing.size(), SkinBarSize.size(),
                        SkinBarCount.size()})
        n *= size;
    return n;
}

TFinderSpace DefaultFinderSpace(const TGBData& record) {
    TFinderSpace s;
    s.BeamWidth = {record.BeamWidth};
    s.BeamDepth = {record.BeamDepth};
    std::vector<TBarEntry> bars;
    for (const TBarEntry& bar : record.GetBarTable())
        if (bar.Size != 0) bars.push_back(bar);
    for (const TBarEntry& bar : bars)
        s.TopBarSize.push_back(bar.Size);
    for (int32_t n = 2; n <= 12; ++n)
        s.TopBarCount.push_back(n);
    std::stable_sort(bars.begin(), bars.end(),
                     [](const TBarEntry& a, const TBarEntry& b) { return a.Dia < b.Dia; });
    for (size_t i = 0; i < bars.size() && i < 3; ++i)
        s.StirrupBarSize.push_back(bars[i].Size);
    for (int k = 0; k <= 18; ++k)
        s.StirrupSpacing.push_back(3.0L + 0.5L * k);
    s.SkinBarSize = {record.SkinBarSize};
    s.SkinBarCount = {record.SkinBarCount};
    return s;
}

void TFinderDesign::ApplyTo(TGBData& r) const {
    r.BeamWidth = BeamWidth;
    r.BeamDepth = BeamDepth;
    r.TopBarSize = r.BottomBarSize = TopBarSize;
    r.TopBarCount = r.BottomBarCount = TopBarCount;
    r.StirrupBarSize = StirrupBarSize;
    r.StirrupSpacing = StirrupSpacing;
    r.SkinBarSize = SkinBarSize;
    r.SkinBarCount = SkinBarCount;
}

bool BarsFit(long double width, long double cover, long double stirrupDia, int32_t count,
             long double barDia) {
    // ACI 318-19 25.2.1: clear spacing at least the bar diameter and 1 in.
    // A hair of tolerance lets a layer that fits exactly on paper fit here.
    const long double room = width - 2 * cover - 2 * stirrupDia - count * barDia;
    const long double needed = (count - 1) * std::max(1.0L, barDia);
    return room >= needed - 1e-9L;
}

TFinderResult FindReinforcement(const TGBData& record, const TFinderSpace& space,
                                const TFinderOptions& options) {
    TFinderResult result;
    const uint64_t total = space.Count();
    int threads = options.Threads > 0 ? options.Threads
                                      : int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<uint64_t>(uint64_t(threads), std::max<uint64_t>(1, total / Chunk + 1)));
    std::atomic<uint64_t> next{0};
    std::vector<TThreadResult> parts(static_cast<size_t>(threads));
    if (total > 0) {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(Search, std::cref(record), std::cref(space), std::cref(options),
                              std::ref(next), std::ref(parts[size_t(t)]));
        Search(record, space, options, next, parts[0]);
        for (std::thread& t : pool)
            t.join();
    }

    for (TThreadResult& p : parts) {
        result.Candidates += p.Tried;
        result.Passing += p.Passing;
        for (size_t i = 0; i < result.Failures.size(); ++i)
            result.Failures[i] += p.Failures[i];
        result.Designs.insert(result.Designs.end(), p.Designs.begin(), p.Designs.end());
    }
    std::sort(result.Designs.begin(), result.Designs.end(), Better);
    if (result.Designs.size() > size_t(std::max(0, options.Top)))
        result.Designs.resize(size_t(std::max(0, options.Top)));
    result.Cancelled = options.Cancel && options.Cancel->load() && result.Candidates < total;

    if (result.Passing == 0 && result.Candidates > 0) {
        // What stands in the way most often.
        size_t worst = 0;
        for (size_t i = 1; i < result.Failures.size(); ++i)
            if (result.Failures[i] > result.Failures[worst]) worst = i;
        const std::string what = worst == BarsDoNotFit ? "the bars do not fit in one layer"
                                 : worst == RunStopped ? "the design run stopped"
                                                       : std::string(CheckNames[worst].Caption) +
                                                             " fails";
        result.Note = "No candidate passes; most often " + what + " (" +
                      std::to_string(result.Failures[worst]) + " of " +
                      std::to_string(result.Candidates) + " candidates).";
    }
    return result;
}
