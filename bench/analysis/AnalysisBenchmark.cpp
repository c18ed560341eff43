// The page analysis on the sample page, beside one plain pass that counts the
// non-255 bytes of the same 640 x 480 region.
#include "analysis/LineBands.h"
#include "analysis/PageAnalysis.h"
#include "analysis/geometry/PageGeometry.h"
#include "support/RatioReport.h"
#include "support/SamplePage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

struct State {
    std::array<std::int32_t, PageHeight> rowCounts{};
    std::array<std::int32_t, PageWidth> colCounts{};
    std::array<linefinder::Box, MaxLines> lineRects{};
    std::int32_t lineCount = 0;
};

// The sample page's bands found, ready for their extents.
State Banded(const analysis::AnalysisBytes& page)
{
    State s;
    analysis::CountRowInk(page, s.rowCounts, PageWidth);
    s.lineCount = analysis::FindLineBands(s.rowCounts, 10, s.lineRects).lineCount;
    return s;
}

void BM_BaselineCountNon255(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    std::vector<std::uint8_t> region;
    for (int r = 0; r < PageHeight; ++r) {
        const auto row = page.Row(r).first(PageWidth);
        region.insert(region.end(), row.begin(), row.end());
    }
    // The fastest plain count: the region as one run of bytes, counted in
    // byte-wide lanes of 32 that are added up every 255 blocks.
    constexpr std::size_t block = 32;
    for (auto _ : state) {
        std::int64_t count = 0;
        std::size_t at = 0;
        while (region.size() - at >= block) {
            std::uint8_t lanes[block] = {};
            for (std::size_t n = 0; n < 255 && region.size() - at >= block; ++n, at += block)
                for (std::size_t j = 0; j < block; ++j)
                    lanes[j] = static_cast<std::uint8_t>(lanes[j] + (region[at + j] != 255));
            for (const std::uint8_t lane : lanes)
                count += lane;
        }
        for (; at < region.size(); ++at)
            count += region[at] != 255;
        benchmark::DoNotOptimize(count);
    }
}

void BM_CountRowInk(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    State s;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::CountRowInk(page, s.rowCounts, PageWidth));
}

void BM_FindLineBands(benchmark::State& state)
{
    State s;
    analysis::CountRowInk(analysis::InkBytes(bench::SamplePage()), s.rowCounts, PageWidth);
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::FindLineBands(s.rowCounts, 10, s.lineRects));
        benchmark::ClobberMemory();
    }
}

void BM_FindBandExtents(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    State s = Banded(page);
    for (auto _ : state) {
        analysis::FindBandExtents(page, s.colCounts, s.lineRects, s.lineCount);
        benchmark::ClobberMemory();
    }
}

// The edges as the command line and the library find them, without the
// window's column counts.
void BM_FindBandEdges(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    State s = Banded(page);
    for (auto _ : state) {
        analysis::FindBandEdges(page, PageWidth, s.lineRects, s.lineCount);
        benchmark::ClobberMemory();
    }
}

// The window's two buttons' analysis, with its column counts.
void BM_WindowAnalysis(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    State s;
    for (auto _ : state) {
        analysis::CountRowInk(page, s.rowCounts, PageWidth);
        s.lineCount = analysis::FindLineBands(s.rowCounts, 10, s.lineRects).lineCount;
        analysis::FindBandExtents(page, s.colCounts, s.lineRects, s.lineCount);
        benchmark::ClobberMemory();
    }
}

// The whole analysis as it ships in the command line and the library.
void BM_WholeAnalysis(benchmark::State& state)
{
    const analysis::AnalysisBytes page = analysis::InkBytes(bench::SamplePage());
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::AnalysePage(page, {}));
}

BENCHMARK(BM_BaselineCountNon255);
BENCHMARK(BM_CountRowInk);
BENCHMARK(BM_FindLineBands);
BENCHMARK(BM_FindBandExtents);
BENCHMARK(BM_FindBandEdges);
BENCHMARK(BM_WindowAnalysis);
BENCHMARK(BM_WholeAnalysis);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv,
                                {{"BM_CountRowInk", "BM_BaselineCountNon255", 0},
                                 {"BM_FindLineBands", "BM_BaselineCountNon255", 0},
                                 {"BM_FindBandExtents", "BM_BaselineCountNon255", 0},
                                 {"BM_FindBandEdges", "BM_BaselineCountNon255", 0},
                                 {"BM_WindowAnalysis", "BM_BaselineCountNon255", 0},
                                 {"BM_WholeAnalysis", "BM_BaselineCountNon255", 2.0}});
}
