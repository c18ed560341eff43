// The BMP loader on the sample page, beside a plain read of the same file.
#include "support/RatioReport.h"
#include "support/SamplePage.h"

#include "platform/graphics/ImageColours.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_BaselineReadFile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadWholeFile(bench::SamplePagePath()));
}

void BM_LoadFromFile(benchmark::State& state)
{
    TBitmap bitmap;
    for (auto _ : state) {
        bitmap.LoadFromFile(bench::SamplePagePath());
        benchmark::DoNotOptimize(bitmap.ScanLine(0).data());
    }
}

// As the window does: the page loaded, then its colours made for display.
void BM_LoadFromFileAndShowColours(benchmark::State& state)
{
    TBitmap bitmap;
    std::vector<Pixel> row;
    for (auto _ : state) {
        bitmap.LoadFromFile(bench::SamplePagePath());
        row.resize(static_cast<std::size_t>(bitmap.Width()));
        for (int y = 0; y < bitmap.Height(); ++y)
            ReadColours(bitmap.Decoded(), y, 0, row);
        benchmark::DoNotOptimize(row.data());
    }
}

BENCHMARK(BM_BaselineReadFile);
BENCHMARK(BM_LoadFromFile);
BENCHMARK(BM_LoadFromFileAndShowColours);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"BM_LoadFromFile", "BM_BaselineReadFile", 3.0},
                                 {"BM_LoadFromFileAndShowColours", "BM_BaselineReadFile", 0}});
}
