// FM@0.95 of the scan analysis per degradation class beside Tesseract's line
// finder on the same generated pages.
//
//   bench_scan_accuracy PAGES_FOLDER [--threshold N] [--no-tesseract] [--detail]

#include "TesseractLines.h"

#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/LineScore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::vector<scantest::Quad> ScanQuads(const scan::ScanResult& result)
{
    std::vector<scantest::Quad> quads;
    for (const scan::ScanLine& line : result.lines) {
        if (!line.hasPolygon) {
            quads.push_back(scantest::BoxQuad(line.left, line.top, line.right, line.bottom));
            continue;
        }
        scantest::Quad q;
        for (std::size_t k = 0; k < 4; ++k)
            q.corners[k] = {double(line.polygon[k].x), double(line.polygon[k].y)};
        quads.push_back(q);
    }
    return quads;
}

const char* Order[] = {"clean", "grey", "noise", "specks", "skew", "jpeg", "all"};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PAGES_FOLDER [--threshold N] [--no-tesseract] [--detail]\n", argv[0]);
        return 2;
    }
    int threshold = 0;
    bool tesseract = true, detail = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threshold") && i + 1 < argc)
            threshold = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-tesseract"))
            tesseract = false;
        else if (!std::strcmp(argv[i], "--detail"))
            detail = true;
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
        const scan::ScanResult result = scan::AnalyseScan(page.View(), threshold);
        const scantest::LineScore score = scantest::ScoreLines(page, ScanQuads(result));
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
    std::printf("\nFM@0.95 by degradation (threshold %d); Tesseract: automatic layout, single column, best\n"
                "%-8s %6s %6s %6s %6s   %6s %6s %6s\n",
                threshold, "class", "pages", "DR", "RA", "FM", "auto", "column", "best");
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
