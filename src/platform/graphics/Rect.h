#pragma once

#include "linefinder/Geometry.h"

#include <cstdint>

// The canvas's and the window's rectangle: four signed 32-bit integers. On a
// canvas (TCanvas, ViewBounds) Right and Bottom are EXCLUSIVE; the window's
// band table holds inclusive bands, converted from and to the vocabulary's
// inclusive linefinder::Box by BandOf and RectOf (window/BandTable.h).
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

// The drawing rectangle that covers an inclusive band: its right and bottom
// edges one past the band's last column and row.
constexpr TRect BandOutline(const linefinder::Box& inclusiveBand)
{
    return {inclusiveBand.left, inclusiveBand.top, inclusiveBand.right + 1, inclusiveBand.bottom + 1};
}
