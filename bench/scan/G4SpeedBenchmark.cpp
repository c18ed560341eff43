// Speed of a bilevel CCITT G4 TIFF page as the command line reads and
// analyses it, against libtiff's own decode of the same strips, in one run.
// The page is the A4 300-DPI speed page binarised by Leptonica's tiled
// Sauvola and written by Leptonica as G4, all in memory.
//
//   bench_g4_speed [PAGE.png] [Google Benchmark flags]

#include "PngGrey.h"
#include "support/SamplePage.h"

#include "analysis/PageAnalysis.h"
#include "analysis/ScanInput.h"
#include "analysis/page/LayoutAnalysis.h"
#include "platform/graphics/codecs/PageImages.h"
#include "scan/support/Planes.h"
#include "support/RatioReport.h"

#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::vector<std::uint8_t>& G4File()
{
    static std::vector<std::uint8_t> file;
    return file;
}

std::vector<std::uint8_t> WriteG4(const scanbench::GreyPage& page)
{
    const scan::GreyView view = page.View();
    const scantest::PixPtr grey = scantest::PixFromGrey(view);
    const int half = std::max(7, view.width / 80), tiles = std::max(1, view.width / 600);
    PIX* binary = nullptr;
    if (pixSauvolaBinarizeTiled(grey.get(), half, 0.34f, tiles, tiles, nullptr, &binary) != 0)
        throw std::runtime_error("Sauvola failed");
    const scantest::PixPtr owned(binary);
    l_uint8* data = nullptr;
    size_t size = 0;
    if (pixWriteMemTiff(&data, &size, binary, IFF_TIFF_G4) != 0)
        throw std::runtime_error("G4 write failed");
    std::vector<std::uint8_t> file(data, data + size);
    lept_free(data);
    return file;
}

// libtiff reading from memory: the least a reader of this file must do.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    toff_t at;
};

tmsize_t Read(thandle_t handle, void* out, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const auto left = static_cast<tmsize_t>(file->bytes->size() - std::min<toff_t>(file->at, file->bytes->size()));
    const tmsize_t n = std::min(count, left);
    std::memcpy(out, file->bytes->data() + file->at, static_cast<std::size_t>(n));
    file->at += static_cast<toff_t>(n);
    return n;
}
tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (whence == SEEK_CUR)
        offset += file->at;
    else if (whence == SEEK_END)
        offset += file->bytes->size();
    return file->at = offset;
}
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes->size(); }
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}

// Opens the file and decodes every strip into one buffer, as 1-bit rows.
void LibtiffDecode(benchmark::State& state)
{
    std::vector<std::uint8_t> strip;
    for (auto _ : state) {
        MemoryFile file{&G4File(), 0};
        TIFF* tiff = TIFFClientOpen("g4", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap);
        if (!tiff)
            throw std::runtime_error("libtiff cannot open the G4 page");
        strip.resize(static_cast<std::size_t>(TIFFStripSize(tiff)));
        const tstrip_t strips = TIFFNumberOfStrips(tiff);
        for (tstrip_t s = 0; s < strips; ++s)
            benchmark::DoNotOptimize(TIFFReadEncodedStrip(tiff, s, strip.data(), -1));
        TIFFClose(tiff);
    }
}

// Our reader: the page as the analysis takes it (Grey8).
void Decode(benchmark::State& state)
{
    for (auto _ : state) {
        PageImages pages(G4File());
        benchmark::DoNotOptimize(pages.Decode(0));
    }
}

// What `linefinder-cli --scan` does with the page: decode, then the page
// analysis.
void DecodeAndScan(benchmark::State& state)
{
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        PageImages pages(G4File());
        const Image image = pages.Decode(0);
        benchmark::DoNotOptimize(page::AnalysePage(analysis::GreyPlane(image, buffer), 0));
    }
}

// What the default (auto) does: a binarised page has a pure background, so
// it takes the exact analysis of the whole page.
void DecodeAndAuto(benchmark::State& state)
{
    analysis::AnalysisBytes plane;
    for (auto _ : state) {
        PageImages pages(G4File());
        const Image image = pages.Decode(0);
        // As the command line does it: the row counts decide, then serve as
        // the profile.
        const analysis::AnalysisBytes& ink = analysis::InkBytes(image, plane);
        analysis::PageAnalysis counted = analysis::CountRegion(ink, {10, true});
        if (!analysis::PrefersExactAnalysis(counted.rowCounts, counted.regionWidth))
            throw std::runtime_error("a binarised page should take the exact analysis");
        analysis::FindCountedLines(ink, {10, true}, counted);
        benchmark::DoNotOptimize(counted);
    }
}

BENCHMARK(LibtiffDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAndScan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAndAuto)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const std::string path = scanbench::TakePagePath(argc, argv);
    G4File() = WriteG4(scanbench::DecodePngGrey(bench::ReadWholeFile(path)));
    return bench::RunWithRatios(argc, argv,
                                {{"Decode", "LibtiffDecode", 0},
                                 {"DecodeAndScan", "LibtiffDecode", 3},
                                 {"DecodeAndAuto", "LibtiffDecode", 3}});
}
