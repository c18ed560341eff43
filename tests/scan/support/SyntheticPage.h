#pragma once

#include "analysis/scan/GreyView.h"

#include <cstdint>
#include <vector>

namespace scantest {

// A grey page drawn in code: white paper, optionally grey.
struct SyntheticPage {
    int width, height;
    std::vector<std::uint8_t> bytes;

    SyntheticPage(int w, int h, std::uint8_t paper = 255);
    scan::GreyView View() const { return {bytes.data(), width, height, static_cast<std::size_t>(width)}; }
    std::uint8_t& At(int x, int y) { return bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]; }

    // Paints `value` where a pixel's centre lies in the rectangle
    // [u0, u1] x [v0, v1] of coordinates turned by `degrees` (positive:
    // counter-clockwise as displayed) about the origin: u = x cos + ... as
    // the scan analysis reads lines.
    void FillTurned(double u0, double v0, double u1, double v1, double degrees, std::uint8_t value);

    // "Words": blocks `size` tall and wide, a gap of half that between, along
    // a line whose left end is (x, y) and that rises by `degrees`.
    void Words(double x, double y, double length, double size, double degrees, std::uint8_t value);
};

} // namespace scantest
