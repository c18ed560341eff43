#pragma once

#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/TruthPage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace scantest {

// A found line as a region of the page: a convex quadrilateral in pixel-edge
// coordinates; pixel (x, y) belongs when its centre does.
struct Quad {
    std::array<std::array<double, 2>, 4> corners;
};

Quad BoxQuad(int left, int top, int right, int bottom); // inclusive box

// The scan analysis's lines as regions: the polygon when given, else the box.
std::vector<Quad> ScanRegions(const scan::ScanResult& result);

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

LineScore ScoreLines(const TruthPage& page, const std::vector<Quad>& found, double accept = 0.95);

// Scores summed over pages at both acceptance levels the tests and the
// benchmark report: FM@0.95 (strict) and FM@0.75 (loose).
struct ClassScore {
    LineScore strict, loose;
    void Add(const TruthPage& page, const std::vector<Quad>& found);
};

} // namespace scantest
