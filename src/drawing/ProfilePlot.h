#pragma once

#include "platform/bitmap/Canvas.h"

#include <cstdint>
#include <span>

namespace drawing {

// The column where the bar of a row with `count` ink pixels ends in a panel
// `panelWidth` wide: (1 - count / maximum) * panelWidth, worked out in
// extended precision (64-bit significand) and truncated toward zero. The
// bar covers the columns after it up to the panel's right edge. `maximum`
// must not be 0.
int ProfileBarEnd(std::int32_t count, std::int32_t maximum, int panelWidth);

// Plots the row profile in black: for each row i a line from the panel's
// right edge (panelWidth, i) to (ProfileBarEnd, i). A profile whose maximum
// is 0 (a page without ink) has no bars and draws nothing. The panel is not
// cleared first.
void DrawRowProfile(TCanvas& canvas, std::span<const std::int32_t> rowCounts, std::int32_t maximum,
                    int panelWidth);

} // namespace drawing
