#pragma once

#include "analysis/scan/Tuning.h"

#include <cstdint>
#include <span>
#include <vector>

namespace scan {

// Rows first .. last (inclusive) of a profile.
struct RowSpan {
    std::int32_t first, last;
};

struct BandRule {
    std::int32_t threshold = 0;  // blank rows allowed inside a band
    std::int32_t textHeight = 1; // typical component height, in profile rows
    std::int64_t minimumInk = 1; // a band with less ink is dirt, not a line
};

// The profile rows holding the centre of a letter: a line has at least one.
using LetterRows = std::vector<bool>;

// Stage four: the lines of a profile of ink counts along the page's lines.
// Rows are blank when empty or a deep valley (see ValleyDepth); runs of other
// rows joined across at most `threshold` blank rows are line cores; cores
// under SliverFraction of the median core height are slivers of ascenders or descenders
// and join the nearer core next to them. Each line then reaches from its core
// through the ink next to it up to the lowest row between it and its
// neighbour. Lines with less than `minimumInk`, or without a letter, are
// dirt and dropped.
// `spans` holds each row's ink span in cells (or is empty: counts only).
std::vector<RowSpan> FindScanBands(std::span<const std::int32_t> profile, std::span<const std::int32_t> spans,
                                   const BandRule& rule, const LetterRows& letterRows);

} // namespace scan
