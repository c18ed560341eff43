#pragma once

#include "analysis/scan/GreyView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scanbench {

struct GreyPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes; // width x height, no padding

    scan::GreyView View() const { return {bytes.data(), width, height, static_cast<std::size_t>(width)}; }
};

// The page a speed benchmark runs on: its first argument unless that is a
// flag (then taken off the arguments, which go on to Google Benchmark), else
// the generated A4 300-DPI speed page.
std::string TakePagePath(int& argc, char**& argv);

// Decodes a PNG held in memory with libpng, as 8-bit grey (16-bit samples
// reduced, colour by libpng's default weights, alpha dropped); throws
// std::runtime_error on a bad file.
GreyPage DecodePngGrey(const std::vector<std::uint8_t>& file);

} // namespace scanbench
