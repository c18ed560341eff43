#pragma once

#include "analysis/scan/GreyView.h"

#include <cstdint>
#include <span>
#include <vector>

namespace scan {

// How ink was told from paper, named as the results report it.
enum class InkRule : std::uint8_t {
    Exact,      // "exact": every byte but 255 is ink
    Normalised, // "normalised-otsu": the page divided by its paper's light, then Otsu's threshold
};

const char* InkRuleName(InkRule rule);

// The page's ink on a grid reduced by `factor` in each direction: cell (x, y)
// covers page columns factor x .. factor x + factor - 1 and the same rows.
// One byte a cell, 1 ink, 0 paper, no padding (the opposite polarity of the
// analysis bytes, analysis::AnalysisBytes).
struct InkGrid {
    int width = 0;
    int height = 0;
    int factor = 1;
    InkRule rule = InkRule::Exact;
    std::vector<std::uint8_t> ink;

    std::uint8_t* Row(int y) { return ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const std::uint8_t* Row(int y) const
    {
        return ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

// How the page's pixels fall: exactly 255, light (224 .. 254), darker.
struct PaperCensus {
    std::size_t pure = 0, light = 0, dark = 0;

    // The fraction of pixels that are exactly 255 (0 for an empty page).
    double PureFraction() const;
    // A pure background: at least half the pixels are exactly 255 and light
    // greys are edges of ink (fewer than 0.6 of the dark pixels), not paper
    // near 255 as a JPEG or a noisy scan leaves it.
    bool PureBackground() const;
};

PaperCensus TakeCensus(const GreyView& page);

// The reduction the scan analysis works at: 1 for pages up to about 150 DPI
// A4, 2 for 300 DPI, more for larger pages.
int ReductionFor(const GreyView& page);

// Stage one: the ink of the page at the given reduction. A cell is ink by the
// exact rule when any of its pixels is not 255; by the normalised rule when
// its mean, divided by the local paper level, falls at or below Otsu's
// threshold of the page's divided values.
InkGrid FindInk(const GreyView& page, int factor, InkRule rule);

// The normalised rule on the page's cell means (MeanReduce at `factor`,
// width x height cells). The threshold is Otsu's of every cell, unless
// most of the cells it inks lie outside those `counted` marks (one byte a
// cell, nonzero: the page; empty: every cell is): then that threshold
// parts a dark surround from the paper, not ink from it, and Otsu's of the
// counted cells is taken.
InkGrid InkFromMeans(std::vector<std::uint8_t> means, int width, int height, int factor,
                     std::span<const std::uint8_t> counted = {});

} // namespace scan
