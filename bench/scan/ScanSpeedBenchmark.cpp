// Speed of the scan analysis on an A4 300-DPI grey page with noise and skew,
// as ratios against decoding the same PNG with libpng and against
// Tesseract's layout analysis, in one run.
//
//   bench_scan_speed [PAGE.png] [Google Benchmark flags]

#include "PngGrey.h"
#include "support/SamplePage.h"
#include "TesseractLines.h"

#include "analysis/page/LayoutAnalysis.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/LineGeometry.h"
#include "analysis/scan/ScanAnalysis.h"
#include "analysis/scan/Skew.h"
#include "analysis/scan/DirtFilter.h"
#include "scan/support/Planes.h"
#include "support/RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Holds the PNG's bytes in a function-local static that main fills before any benchmark runs.
// Every benchmark decodes from this one buffer.
std::vector<std::uint8_t>& PngFile()
{
    static std::vector<std::uint8_t> file;
    return file;
}

// Decodes on the first call and is shared after that, so the analysis benchmarks time the analysis
// without the decode. It must not be called before main fills PngFile, or it would decode an empty
// buffer and keep the result.
const scanbench::GreyPage& Page()
{
    static const scanbench::GreyPage page = scanbench::DecodePngGrey(PngFile());
    return page;
}

// The baseline of every ratio against decoding: the PNG decode alone.
void DecodePng(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanbench::DecodePngGrey(PngFile()));
}

// Each iteration decodes and then analyses, timing the whole path from file bytes to lines.
void DecodeAndAnalyse(benchmark::State& state)
{
    for (auto _ : state) {
        const scanbench::GreyPage page = scanbench::DecodePngGrey(PngFile());
        benchmark::DoNotOptimize(page::AnalysePage(page.View(), 0));
    }
}

void Analyse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(page::AnalysePage(Page().View(), 0));
}

// Each stage benchmark runs the stages before it once, outside the loop, in their chained order:
// ink grid, speck removal, skew, then lines. The loop times only its own stage.
void StageInk(benchmark::State& state)
{
    const scan::GreyView view = Page().View();
    for (auto _ : state)
        benchmark::DoNotOptimize(scan::FindInk(view, scan::ReductionFor(view), scan::InkRule::Normalised));
}

void StageSpecks(benchmark::State& state)
{
    const scan::GreyView view = Page().View();
    const scan::InkGrid ink = scan::FindInk(view, scan::ReductionFor(view), scan::InkRule::Normalised);
    for (auto _ : state) {
        // RemoveSpecks changes the grid it is given, so each iteration works on a fresh copy. The
        // cost of copying is inside the timing.
        scan::InkGrid plane = ink;
        benchmark::DoNotOptimize(scan::RemoveSpecks(plane));
    }
}

void StageSkew(benchmark::State& state)
{
    const scan::GreyView view = Page().View();
    scan::InkGrid plane = scan::FindInk(view, scan::ReductionFor(view), scan::InkRule::Normalised);
    // The skew is measured on the grid after specks are removed, as the stage chain needs.
    scan::RemoveSpecks(plane);
    for (auto _ : state)
        benchmark::DoNotOptimize(scan::EstimateSkew(plane));
}

void StageLines(benchmark::State& state)
{
    const scan::GreyView view = Page().View();
    scan::InkGrid plane = scan::FindInk(view, scan::ReductionFor(view), scan::InkRule::Normalised);
    // FindLines takes the text size that RemoveSpecks returns and the skew estimated from the
    // cleaned grid.
    const scan::TextSize text = scan::RemoveSpecks(plane);
    const double skew = scan::EstimateSkew(plane);
    for (auto _ : state)
        benchmark::DoNotOptimize(scan::FindLines(plane, text, skew, 0, view.width, view.height));
}

// Leptonica's tiled Sauvola on the same page, as the accuracy benchmark runs
// it: the reference the ink stage was weighed against.
void LeptonicaSauvola(benchmark::State& state)
{
    const scan::GreyView view = Page().View();
    const scantest::PixPtr grey = scantest::PixFromGrey(view);
    // The half-window is a 80th of the width, at least 7, with one tile per 600 pixels of width
    // each way, at least 1. A 2480-wide page gives half 31 and 4 x 4 tiles.
    const int half = std::max(7, view.width / 80), tiles = std::max(1, view.width / 600);
    for (auto _ : state) {
        PIX* binary = nullptr;
        pixSauvolaBinarizeTiled(grey.get(), half, 0.34f, tiles, tiles, nullptr, &binary);
        // The binary result is freed each iteration, so memory does not build up across
        // iterations.
        pixDestroy(&binary);
    }
}

void TesseractLayout(benchmark::State& state)
{
    // The engine is created once, outside the loop, so loading Tesseract's data is not timed.
    scanbench::TesseractLines tesseract;
    for (auto _ : state)
        tesseract.Analyse(Page().View());
}

BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAndAnalyse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Analyse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageInk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageSpecks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageSkew)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LeptonicaSauvola)->Unit(benchmark::kMillisecond)->UseRealTime();
// Tesseract's layout analysis is held to five iterations.
BENCHMARK(TesseractLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const std::string path = scanbench::TakePagePath(argc, argv);
    // The file must be read before RunWithRatios runs any benchmark, since Page() and every decode
    // read from this buffer.
    PngFile() = bench::ReadWholeFile(path);
    // Each entry is benchmark, baseline and goal, and a goal of 0 only shows the ratio. For
    // example, Analyse meets its goal when it takes at most half of DecodePng's real time.
    return bench::RunWithRatios(argc, argv,
                                {{"DecodeAndAnalyse", "DecodePng", 1.5},
                                 {"Analyse", "DecodePng", 0.5},
                                 {"StageInk", "DecodePng", 0},
                                 {"StageSpecks", "DecodePng", 0},
                                 {"StageSkew", "DecodePng", 0},
                                 {"StageLines", "DecodePng", 0},
                                 {"StageInk", "LeptonicaSauvola", 0},
                                 {"Analyse", "TesseractLayout", 0.25},
                                 {"DecodeAndAnalyse", "TesseractLayout", 0.25}});
}
