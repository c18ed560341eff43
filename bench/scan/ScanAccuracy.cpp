// FM@0.95 of the scan analysis per degradation class beside Tesseract's line
// finder on the same generated pages.
//
//   bench_scan_accuracy PAGES_FOLDER [--threshold N] [--no-tesseract] [--detail]
//                       [--ink auto|exact|otsu|normalised|sauvola]
//
// --ink replaces the analysis's choice of ink by one rule for every page:
// the exact rule, Otsu's global threshold without background
// normalisation, normalisation and Otsu, or Leptonica's tiled Sauvola.

#include "TesseractLines.h"

#include "analysis/scan/Otsu.h"
#include "analysis/scan/Reduction.h"
#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/LineScore.h"
#include "scan/support/Planes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const char* Order[] = {"clean", "grey", "noise", "specks", "skew", "jpeg", "all"};

// Otsu's threshold on the page's reduced means, without normalisation.
scan::InkPlane GlobalOtsu(const scan::GreyView& page, int factor)
{
    scan::InkPlane plane = scan::FindInk(page, factor, scan::InkRule::Exact);
    plane.ink = scan::MeanReduce(page, factor);
    scan::Histogram histogram{};
    for (const std::uint8_t v : plane.ink)
        ++histogram[v];
    const int threshold = scan::OtsuThreshold(histogram);
    for (std::uint8_t& v : plane.ink)
        v = v <= threshold;
    return plane;
}

// Leptonica's Sauvola (window about a text line, k 0.34) at full resolution,
// a cell ink where any of its pixels is.
scan::InkPlane Sauvola(const scan::GreyView& page, int factor)
{
    const scantest::PixPtr grey = scantest::PixFromGrey(page);
    const int half = std::max(7, page.width / 80);
    const int tiles = std::max(1, page.width / 600);
    PIX* binary = nullptr;
    pixSauvolaBinarizeTiled(grey.get(), half, 0.34f, tiles, tiles, nullptr, &binary);
    scan::InkPlane plane = scan::FindInk(page, factor, scan::InkRule::Exact);
    std::fill(plane.ink.begin(), plane.ink.end(), 0);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            l_uint32 v = 0;
            pixGetPixel(binary, x, y, &v);
            if (v)
                plane.Row(y / factor)[x / factor] = 1;
        }
    pixDestroy(&binary);
    return plane;
}

scan::ScanResult Analyse(const scan::GreyView& page, int threshold, const std::string& ink)
{
    const int factor = scan::ReductionFor(page);
    if (ink == "exact")
        return scan::AnalyseInk(scan::FindInk(page, factor, scan::InkRule::Exact), page.width, page.height,
                                threshold, "exact");
    if (ink == "normalised")
        return scan::AnalyseInk(scan::FindInk(page, factor, scan::InkRule::Normalised), page.width,
                                page.height, threshold, "normalised-otsu");
    if (ink == "otsu")
        return scan::AnalyseInk(GlobalOtsu(page, factor), page.width, page.height, threshold, "otsu");
    if (ink == "sauvola")
        return scan::AnalyseInk(Sauvola(page, factor), page.width, page.height, threshold, "sauvola");
    return scan::AnalyseScan(page, threshold);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PAGES_FOLDER [--threshold N] [--no-tesseract] [--detail] [--ink RULE]\n",
                     argv[0]);
        return 2;
    }
    int threshold = 0;
    bool tesseract = true, detail = false;
    std::string ink = "auto";
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threshold") && i + 1 < argc)
            threshold = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-tesseract"))
            tesseract = false;
        else if (!std::strcmp(argv[i], "--detail"))
            detail = true;
        else if (!std::strcmp(argv[i], "--ink") && i + 1 < argc)
            ink = argv[++i];
    }
    std::map<std::string, scantest::LineScore> ours, theirs[2];
    std::map<std::string, int> pages;
    std::unique_ptr<scanbench::TesseractLines> finders[2];
    if (tesseract) {
        finders[0] = std::make_unique<scanbench::TesseractLines>(false);
        finders[1] = std::make_unique<scanbench::TesseractLines>(true);
    }
    for (const std::string& stem : scantest::TruthPagesIn(argv[1])) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const scan::ScanResult result = Analyse(page.View(), threshold, ink);
        const scantest::LineScore score = scantest::ScoreLines(page, scantest::ScanRegions(result));
        ours[page.degradation].Add(score);
        ++pages[page.degradation];
        if (detail)
            std::printf("%-22s ink %-16s skew %6.3f (true %6.3f) truth %3d found %3d matched %3d\n",
                        page.name.c_str(), result.ink, result.skew, page.skew, score.truth, score.found,
                        score.matches);
        if (detail)
            for (const auto& [label, best] : score.missed)
                std::printf("    missed line %d, best MatchScore %.3f\n", label, best);
        for (int k = 0; k < 2 && tesseract; ++k) {
            const scantest::LineScore t = scantest::ScoreLines(page, finders[k]->Find(page.View()));
            theirs[k][page.degradation].Add(t);
            if (detail)
                std::printf("%-22s tesseract %s truth %3d found %3d matched %3d\n", page.name.c_str(),
                            k ? "single column" : "auto", t.truth, t.found, t.matches);
        }
    }
    std::printf("\nFM@0.95 by degradation (threshold %d, ink %s); Tesseract: automatic layout, single column, best\n"
                "%-8s %6s %6s %6s %6s   %6s %6s %6s\n",
                threshold, ink.c_str(), "class", "pages", "DR", "RA", "FM", "auto", "column", "best");
    for (const char* cls : Order) {
        if (!ours.count(cls))
            continue;
        const scantest::LineScore& s = ours[cls];
        std::printf("%-8s %6d %6.3f %6.3f %6.3f", cls, pages[cls], s.DetectionRate(), s.RecognitionAccuracy(),
                    s.FMeasure());
        if (tesseract) {
            const double a = theirs[0][cls].FMeasure(), b = theirs[1][cls].FMeasure();
            std::printf("   %6.3f %6.3f %6.3f", a, b, std::max(a, b));
        }
        std::printf("\n");
    }
    return 0;
}
