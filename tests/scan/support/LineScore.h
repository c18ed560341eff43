#pragma once

#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/TruthPage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace scantest {

// A found line as a region of the page: a simple polygon in pixel-edge
// coordinates (a box, a rotated rectangle, an outline following the ink);
// pixel (x, y) belongs when its centre does.
struct Outline {
    std::vector<std::array<double, 2>> corners;
};

Outline BoxOutline(int left, int top, int right, int bottom); // inclusive box

// The scan analysis's lines as regions: the outline traced along the ink
// when given, else the polygon when given, else the box.
std::vector<Outline> ScanRegions(const scan::ScanResult& result);

// The pixel-based text-line measure: MatchScore(G, R) = |G n R n I| /
// |(G u R) n I| over the ink pixels I; pairs one-to-one at `accept` or more.
struct LineScore {
    int truth = 0, found = 0, matches = 0;
    // Of each truth line left unmatched: its label and best MatchScore.
    std::vector<std::pair<int, double>> missed;

    void Add(const LineScore& other);
    double DetectionRate() const { return truth ? double(matches) / truth : 0.0; }
    double RecognitionAccuracy() const { return found ? double(matches) / found : 0.0; }
    double FMeasure() const;
};

LineScore ScoreLines(const TruthPage& page, const std::vector<Outline>& found, double accept = 0.95);

// Scores summed over pages at both acceptance levels the tests and the
// benchmark report: FM@0.95 (strict) and FM@0.75 (loose).
struct ClassScore {
    LineScore strict, loose;
    void Add(const TruthPage& page, const std::vector<Outline>& found);
};

} // namespace scantest
