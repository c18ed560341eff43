// The page-file reader on the sample page, beside a plain read of the same
// file.
#include "support/RatioReport.h"
#include "support/SamplePage.h"

#include "platform/graphics/ImageColours.h"
#include "platform/graphics/codecs/PageFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_BaselineReadFile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadWholeFile(bench::SamplePagePath()));
}

void BM_LoadPageFile(benchmark::State& state)
{
    PageFile file;
    Image page;
    for (auto _ : state) {
        file.Open(bench::SamplePagePath());
        file.Load(0, page);
        benchmark::DoNotOptimize(page.bytes.data());
    }
}

// As the window does: the page loaded, then its colours made for display.
void BM_LoadPageFileAndShowColours(benchmark::State& state)
{
    PageFile file;
    Image page;
    std::vector<Pixel> row;
    for (auto _ : state) {
        file.Open(bench::SamplePagePath());
        file.Load(0, page);
        row.resize(static_cast<std::size_t>(page.width));
        for (int y = 0; y < page.height; ++y)
            ReadColours(page, y, 0, row);
        benchmark::DoNotOptimize(row.data());
    }
}

BENCHMARK(BM_BaselineReadFile);
BENCHMARK(BM_LoadPageFile);
BENCHMARK(BM_LoadPageFileAndShowColours);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"BM_LoadPageFile", "BM_BaselineReadFile", 3.0},
                                 {"BM_LoadPageFileAndShowColours", "BM_BaselineReadFile", 0}});
}
