#pragma once

#include "analysis/scan/GreyView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scantest {

// A generated page (tests/scan/make_pages.py): the degraded grey page and the
// line of every ink pixel of the clean page (0: no ink).
struct TruthPage {
    std::string name;
    std::string degradation;
    double skew = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> grey;
    std::vector<std::uint8_t> labels;
    int lines = 0;

    scan::GreyView View() const { return {grey.data(), width, height, static_cast<std::size_t>(width)}; }
};

// Reads <stem>.pgm, <stem>.lab.pgm and <stem>.txt; throws std::runtime_error
// when one is missing or malformed.
TruthPage LoadTruthPage(const std::string& stem);

// The stems of every page in a folder, sorted.
std::vector<std::string> TruthPagesIn(const std::string& folder);

} // namespace scantest
