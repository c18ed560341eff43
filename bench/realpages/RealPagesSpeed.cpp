// Speed of linefinder's analysis on the development pages against
// Tesseract's layout analysis alone, as a ratio measured in one run: each
// page is decoded once, then both analyse those same pixels in turn (the
// PageReader's FindLines on the decoded page where it lies, as
// linefinder-cli runs it; Tesseract on its bytes as grey or R, G, B), round
// after round with the order swapped every round, and the medians of each
// page's times are summed over the pages.
//
//   bench_realpages_speed [PAGES_DIR] [--rounds N] [--scan | --exact] [--grey] [--only STEM]...
//
// --grey gives Tesseract colour pages made grey (BT.601), sparing it its own
// conversion; linefinder still gets the page as decoded.

#include "scan/TesseractLines.h"

#include "linefinder/Lines.h"
#include "linefinder/PageReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 5.0; // Tesseract's time / linefinder's at least

// The decoded page as Tesseract takes it: 8-bit grey where the page is grey
// or a palette of greys, or where `greyOnly` (colours by BT.601), else 8-bit
// R, G, B.
struct TesseractPage {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 1;
};

bool IsGrey(std::uint32_t argb) { return ((argb >> 16) & 0xFF) == (argb & 0xFF) && ((argb >> 8) & 0xFF) == (argb & 0xFF); }

std::uint8_t Luma(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<std::uint8_t>((r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16);
}

TesseractPage ForTesseract(const linefinder::ImageView& view, bool greyOnly)
{
    const bool grey = greyOnly || view.format == linefinder::PixelFormat::Grey8 ||
                      (view.format != linefinder::PixelFormat::Rgb32 &&
                       std::all_of(view.palette.begin(), view.palette.end(), IsGrey));
    TesseractPage page{{}, view.width, view.height, grey ? 1 : 3};
    page.bytes.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height) *
                       static_cast<std::size_t>(page.bytesPerPixel));
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = view.bytes + static_cast<std::size_t>(y) * view.stride;
        for (int x = 0; x < view.width; ++x) {
            if (view.format == linefinder::PixelFormat::Grey8) {
                page.bytes.push_back(row[x]);
                continue;
            }
            const std::uint32_t argb = view.format == linefinder::PixelFormat::Rgb32
                                           ? reinterpret_cast<const std::uint32_t*>(row)[x]
                                           : view.palette[row[x]]; // one palette index a byte
            if (grey) {
                page.bytes.push_back(Luma(argb));
                continue;
            }
            page.bytes.push_back(static_cast<std::uint8_t>(argb >> 16));
            page.bytes.push_back(static_cast<std::uint8_t>(argb >> 8));
            page.bytes.push_back(static_cast<std::uint8_t>(argb));
        }
    }
    return page;
}

template <typename F> double Seconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool IsPage(const fs::path& file)
{
    static const std::set<std::string> images{".tif", ".jpg", ".jpeg", ".png"};
    return images.count(file.extension().string()) && fs::exists(fs::path(file).replace_extension(".xml"));
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_realpages_speed [PAGES_DIR] [--rounds N] [--scan | --exact] [--grey] [--only STEM]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path folder = fs::path(LINEFINDER_SOURCE_ROOT) / ".." / "shared" / "realpages";
    int rounds = 3;
    linefinder::Options options;
    std::set<std::string> only;
    bool greyOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--scan")
            options.method = linefinder::Method::Scan;
        else if (arg == "--exact")
            options.method = linefinder::Method::Exact;
        else if (arg == "--grey")
            greyOnly = true;
        else if (arg == "--only" && i + 1 < argc)
            only.insert(argv[++i]);
        else if (!arg.empty() && arg[0] != '-')
            folder = arg;
        else
            return Usage();
    }
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (IsPage(entry.path()) && (only.empty() || only.count(entry.path().stem().string())))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "bench_realpages_speed: no pages with ground truth in %s\n", folder.c_str());
        return 1;
    }

    scanbench::TesseractLines tesseract;
    linefinder::PageReader reader;
    std::printf("%-22s %11s %6s %12s %12s %7s\n", "page", "size", "lines", "linefinder", "Tesseract", "ratio");
    double oursTotal = 0, theirsTotal = 0;
    for (const fs::path& file : files) {
        reader.Open(file.string());
        reader.Read(0);
        const linefinder::ImageView view = reader.View();
        const TesseractPage page = ForTesseract(view, greyOnly);
        std::vector<double> ours, theirs;
        std::size_t lines = 0;
        for (int r = 0; r < rounds; ++r) {
            const auto runOurs = [&] { ours.push_back(Seconds([&] { lines = reader.FindLines(options).lines.size(); })); };
            const auto runTheirs = [&] {
                theirs.push_back(Seconds([&] { tesseract.Analyse(page.bytes.data(), page.width, page.height, page.bytesPerPixel); }));
            };
            if (r % 2 == 0) {
                runOurs();
                runTheirs();
            } else {
                runTheirs();
                runOurs();
            }
        }
        const double a = Median(ours), b = Median(theirs);
        oursTotal += a;
        theirsTotal += b;
        std::printf("%-22s %5dx%-5d %6zu %9.1f ms %9.1f ms %7.1f\n", file.stem().c_str(), page.width, page.height, lines,
                    a * 1e3, b * 1e3, b / a);
        std::fflush(stdout);
    }
    const double ratio = theirsTotal / oursTotal;
    std::printf("\n%zu pages, %d rounds: linefinder %.2f s, Tesseract's layout analysis %.2f s (medians summed)\n",
                files.size(), rounds, oursTotal, theirsTotal);
    std::printf("Tesseract / linefinder: %.1f (goal at least %.0f: %s)\n", ratio, Goal, ratio >= Goal ? "met" : "MISSED");
    return 0;
}
