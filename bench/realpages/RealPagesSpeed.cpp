// Speed of linefinder's analysis on the development pages against
// Tesseract's layout analysis alone, as a ratio measured in one run: each
// page is decoded once and made grey (BT.601), then both analyse that same
// grey page in turn, round after round (the order swapped every round), and
// the medians of each page's times are summed over the pages.
//
//   bench_realpages_speed [PAGES_DIR] [--rounds N] [--scan | --exact] [--only STEM]...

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

struct GreyPage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width x height, no padding
};

std::uint8_t Luma(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<std::uint8_t>((r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16);
}

GreyPage Decode(const fs::path& file)
{
    linefinder::PageReader reader;
    reader.Open(file.string());
    reader.Read(0);
    const linefinder::ImageView view = reader.View();
    GreyPage page{file.stem().string(), view.width, view.height, {}};
    page.pixels.resize(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = view.bytes + static_cast<std::size_t>(y) * view.stride;
        std::uint8_t* out = page.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width);
        for (int x = 0; x < view.width; ++x) {
            switch (view.format) {
            case linefinder::PixelFormat::Grey8:
                out[x] = row[x];
                break;
            case linefinder::PixelFormat::Rgb32:
                out[x] = Luma(reinterpret_cast<const std::uint32_t*>(row)[x]);
                break;
            default: // one palette index a byte
                out[x] = Luma(view.palette[row[x]]);
            }
        }
    }
    return page;
}

linefinder::ImageView View(const GreyPage& page)
{
    linefinder::ImageView view;
    view.format = linefinder::PixelFormat::Grey8;
    view.width = page.width;
    view.height = page.height;
    view.stride = static_cast<std::size_t>(page.width);
    view.bytes = page.pixels.data();
    return view;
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
    std::fprintf(stderr, "usage: bench_realpages_speed [PAGES_DIR] [--rounds N] [--scan | --exact] [--only STEM]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path folder = fs::path(LINEFINDER_SOURCE_ROOT) / ".." / "shared" / "realpages";
    int rounds = 3;
    linefinder::Options options;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--scan")
            options.method = linefinder::Method::Scan;
        else if (arg == "--exact")
            options.method = linefinder::Method::Exact;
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
    std::printf("%-22s %11s %6s %12s %12s %7s\n", "page", "size", "lines", "linefinder", "Tesseract", "ratio");
    double oursTotal = 0, theirsTotal = 0;
    for (const fs::path& file : files) {
        const GreyPage page = Decode(file);
        const linefinder::ImageView view = View(page);
        const scan::GreyView grey{page.pixels.data(), page.width, page.height, static_cast<std::size_t>(page.width)};
        std::vector<double> ours, theirs;
        std::size_t lines = 0;
        for (int r = 0; r < rounds; ++r) {
            const auto runOurs = [&] { ours.push_back(Seconds([&] { lines = linefinder::FindLines(view, options).lines.size(); })); };
            const auto runTheirs = [&] { theirs.push_back(Seconds([&] { tesseract.Analyse(grey); })); };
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
        std::printf("%-22s %5dx%-5d %6zu %9.1f ms %9.1f ms %7.1f\n", page.name.c_str(), page.width, page.height, lines,
                    a * 1e3, b * 1e3, b / a);
        std::fflush(stdout);
    }
    const double ratio = theirsTotal / oursTotal;
    std::printf("\n%zu pages, %d rounds: linefinder %.2f s, Tesseract's layout analysis %.2f s (medians summed)\n",
                files.size(), rounds, oursTotal, theirsTotal);
    std::printf("Tesseract / linefinder: %.1f (goal at least %.0f: %s)\n", ratio, Goal, ratio >= Goal ? "met" : "MISSED");
    return 0;
}
