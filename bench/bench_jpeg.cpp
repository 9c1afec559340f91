// Speed of loading logo pictures (TJpegImage::FromBytes): a real logo, and the
// hostile pictures that the decoder's limits must refuse quickly. The label of
// each benchmark says whether the picture was loaded or why it was refused.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/JpegImage.h"
#include "support/JpegSamples.h"

namespace {

void BM_FromBytes(benchmark::State& state, const TBytes& bytes) {
    std::string outcome;
    for (auto _ : state) {
        try {
            const TJpegImage image = TJpegImage::FromBytes(bytes);
            benchmark::DoNotOptimize(image.Width());
            outcome = "loaded";
        } catch (const EJpegError& e) {
            outcome = e.what();
        }
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes: " + outcome);
}

// 6000 x 4000 grey: 375,000 blocks a scan; 2 bits a block in a baseline scan.
constexpr size_t GreyBlocks = 750 * 500;

BENCHMARK_CAPTURE(BM_FromBytes, BaselineLogo600x200, MakeJpeg(600, 200, 20, 90, 200))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, ProgressiveLogo600x200, MakeJpeg(600, 200, 20, 90, 200, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, GreyAtPixelLimit,
                  HandMadeJpeg(6000, 4000, 1, JpegBaseline, 1, GreyBlocks * 2 / 8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, Header8192x8192,
                  HandMadeJpeg(8192, 8192, 3, JpegProgressive, 1, 16))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyScans8192x8192,
                  WithEmptyScans(WithFrameSize(MakeJpeg(16, 16, 20, 90, 200, true), 8192, 8192),
                                 200))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyScans6000x4000,
                  WithEmptyScans(WithFrameSize(MakeJpeg(16, 16, 20, 90, 200, true), 6000, 4000),
                                 300))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, EmptyDcScans6000x4000,
                  HandMadeJpeg(6000, 4000, 1, JpegProgressive, 32, 0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, FullDcScans6000x4000,
                  HandMadeJpeg(6000, 4000, 1, JpegProgressive, 32, GreyBlocks / 8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromBytes, ColourCoefficients6000x4000,
                  HandMadeJpeg(6000, 4000, 3, JpegProgressive, 1, 0))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
