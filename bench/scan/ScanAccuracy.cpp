// FM@0.95 and FM@0.75 of the page analysis (the command line's default) or
// the scan analysis per degradation class, beside Tesseract's line finder
// on the same generated pages.
//
//   bench_scan_accuracy PAGES_FOLDER [--analysis page|scan] [--threshold N]
//                       [--no-tesseract] [--detail]
//                       [--ink auto|exact|otsu|normalised|sauvola]
//
// --ink (scan analysis only) replaces the analysis's choice of ink by one
// rule for every page: the exact rule, Otsu's global threshold without
// background normalisation, normalisation and Otsu, or Leptonica's tiled
// Sauvola.

#include "TesseractLines.h"

#include "analysis/page/LayoutAnalysis.h"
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

// The order of the table's rows; a class not named here is never printed, and a named class with
// no pages is skipped.
const char* Order[] = {"clean", "grey", "noise", "specks", "skew", "jpeg", "all", "curved"};

// Otsu's threshold on the page's reduced means, without normalisation.
scan::InkGrid GlobalOtsu(const scan::GreyView& page, int factor)
{
    // The exact rule's grid is used only for its shape, since its ink is replaced next by the
    // page's factor-reduced means.
    scan::InkGrid plane = scan::FindInk(page, factor, scan::InkRule::Exact);
    plane.ink = scan::MeanReduce(page, factor);
    scan::Histogram histogram{};
    for (const std::uint8_t v : plane.ink)
        ++histogram[v];
    const int threshold = scan::OtsuThreshold(histogram);
    // A mean at or below the threshold becomes 1 (ink) and any other becomes 0; with a threshold
    // of 128, a mean of 100 is ink and 200 is not.
    for (std::uint8_t& v : plane.ink)
        v = v <= threshold;
    return plane;
}

// Leptonica's Sauvola (window about a text line, k 0.34) at full resolution,
// a cell ink where any of its pixels is.
scan::InkGrid Sauvola(const scan::GreyView& page, int factor)
{
    const scantest::PixPtr grey = scantest::PixFromGrey(page);
    // The half-window grows with the width but is never under 7, and there is one tile per 600
    // pixels: a page 2480 wide gets a half-window of 31 and 4 x 4 tiles.
    const int half = std::max(7, page.width / 80);
    const int tiles = std::max(1, page.width / 600);
    PIX* binary = nullptr;
    pixSauvolaBinarizeTiled(grey.get(), half, 0.34f, tiles, tiles, nullptr, &binary);
    scan::InkGrid plane = scan::FindInk(page, factor, scan::InkRule::Exact);
    // The exact grid again gives only the shape; it is cleared so that Sauvola's pixels alone set
    // ink.
    std::fill(plane.ink.begin(), plane.ink.end(), 0);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            l_uint32 v = 0;
            pixGetPixel(binary, x, y, &v);
            // Any nonzero pixel marks the cell that holds it; with factor 4, pixel (10, 7) marks
            // row 1, column 2.
            if (v)
                plane.Row(y / factor)[x / factor] = 1;
        }
    pixDestroy(&binary);
    return plane;
}

// Picks the ink by the --ink name and labels the result with it; any other name, "auto" among
// them, leaves the choice to AnalyseScan.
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

// The page analysis's lines, as the scan analysis gives lines.
scan::ScanResult AnalyseLayout(const scan::GreyView& page, int threshold)
{
    // Only each line's outline, the ink rule's name and the skew are carried over, so the page
    // analysis is scored exactly as the scan analysis is.
    const page::PageResult found = page::AnalysePage(page, threshold);
    scan::ScanResult result;
    result.ink = scan::InkRuleName(found.ink);
    result.skew = found.skew;
    for (const page::PageLine& line : found.lines)
        result.lines.push_back(line.line);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s PAGES_FOLDER [--analysis page|scan] [--threshold N] [--no-tesseract] [--detail] "
                     "[--ink RULE]\n",
                     argv[0]);
        return 2;
    }
    int threshold = 0;
    bool tesseract = true, detail = false;
    std::string ink = "auto", analysis = "page";
    // Options are read after the folder; an unknown one, or one missing its value, is passed over
    // without a message.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threshold") && i + 1 < argc)
            threshold = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-tesseract"))
            tesseract = false;
        else if (!std::strcmp(argv[i], "--detail"))
            detail = true;
        else if (!std::strcmp(argv[i], "--ink") && i + 1 < argc)
            ink = argv[++i];
        else if (!std::strcmp(argv[i], "--analysis") && i + 1 < argc)
            analysis = argv[++i];
    }
    if (analysis != "page" && analysis != "scan") {
        std::fprintf(stderr, "--analysis is page or scan\n");
        return 2;
    }
    if (analysis == "page" && ink != "auto") {
        std::fprintf(stderr, "--ink is for the scan analysis (--analysis scan)\n");
        return 2;
    }
    // Index 0 holds Tesseract's automatic layout and index 1 its single-column mode, matching the
    // table's "auto" and "column" headings.
    std::map<std::string, scantest::ClassScore> ours, theirs[2];
    std::map<std::string, int> pages;
    std::unique_ptr<scanbench::TesseractLines> finders[2];
    if (tesseract) {
        finders[0] = std::make_unique<scanbench::TesseractLines>(false);
        finders[1] = std::make_unique<scanbench::TesseractLines>(true);
    }
    // Each page with ground truth is scored into its degradation class, so the class totals gather
    // every page of that class.
    for (const std::string& stem : scantest::TruthPagesIn(argv[1])) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const scan::ScanResult result =
            analysis == "page" ? AnalyseLayout(page.View(), threshold) : Analyse(page.View(), threshold, ink);
        const std::vector<scantest::Outline> found = scantest::ScanRegions(result);
        ours[page.degradation].Add(page, found);
        ++pages[page.degradation];
        if (detail) {
            // Per-page detail scores the same found lines again, only for printing; it does not
            // change the class totals.
            const scantest::LineScore score = scantest::ScoreLines(page, found);
            std::printf("%-28s ink %-16s skew %6.3f (true %6.3f) truth %3d found %3d matched %3d\n",
                        page.name.c_str(), result.ink, result.skew, page.skew, score.truth, score.found,
                        score.matches);
            for (const auto& [label, best] : score.missed)
                std::printf("    missed line %d, best MatchScore %.3f\n", label, best);
        }
        // Both Tesseract modes run on every page, but only when --no-tesseract was not given.
        for (int k = 0; k < 2 && tesseract; ++k) {
            const std::vector<scantest::Outline> lines = finders[k]->Find(page.View());
            theirs[k][page.degradation].Add(page, lines);
            if (detail) {
                const scantest::LineScore t = scantest::ScoreLines(page, lines);
                std::printf("%-28s tesseract %s truth %3d found %3d matched %3d\n", page.name.c_str(),
                            k ? "single column" : "auto", t.truth, t.found, t.matches);
            }
        }
    }
    std::printf("\nFM by degradation, %s analysis (threshold %d, ink %s); Tesseract: automatic layout, single "
                "column, best\n"
                "%-8s %6s %6s %6s %6s %8s   %6s %6s %6s %8s\n",
                analysis.c_str(), threshold, ink.c_str(), "class", "pages", "DR", "RA", "FM.95", "FM.75", "auto",
                "column", "best", "best.75");
    for (const char* cls : Order) {
        if (!ours.count(cls))
            continue;
        const scantest::LineScore& s = ours[cls].strict;
        std::printf("%-8s %6d %6.3f %6.3f %6.3f %8.3f", cls, pages[cls], s.DetectionRate(), s.RecognitionAccuracy(),
                    s.FMeasure(), ours[cls].loose.FMeasure());
        if (tesseract) {
            // The best column is the better of the two modes over the whole class, not page by
            // page; best.75 takes the same maximum of their loose scores.
            const double a = theirs[0][cls].strict.FMeasure(), b = theirs[1][cls].strict.FMeasure();
            const double loose = std::max(theirs[0][cls].loose.FMeasure(), theirs[1][cls].loose.FMeasure());
            std::printf("   %6.3f %6.3f %6.3f %8.3f", a, b, std::max(a, b), loose);
        }
        std::printf("\n");
    }
    return 0;
}
