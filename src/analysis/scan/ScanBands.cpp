#include "analysis/scan/ScanBands.h"

#include "analysis/scan/OrderStatistics.h"

#include <algorithm>

namespace scan {

namespace {

// Marks the rows of `values` that are deep valleys: at most ValleyDepth of
// the lower of the highest values within `reach` rows above and below.
template <typename Value>
void MarkValleys(std::span<const Value> values, int reach, std::vector<bool>& blank)
{
    const auto n = static_cast<int>(values.size());
    for (int r = 0; r < n; ++r) {
        Value above = 0, below = 0;
        for (int k = std::max(0, r - reach); k <= r; ++k)
            above = std::max(above, values[static_cast<std::size_t>(k)]);
        for (int k = r; k <= std::min(n - 1, r + reach); ++k)
            below = std::max(below, values[static_cast<std::size_t>(k)]);
        if (values[static_cast<std::size_t>(r)] <= ValleyDepth * std::min(above, below))
            blank[static_cast<std::size_t>(r)] = true;
    }
}

// True for rows that count as blank: empty, or a deep valley of the ink
// count or of the ink's density over its span.
std::vector<bool> BlankRows(std::span<const std::int32_t> profile, std::span<const std::int32_t> spans, int reach)
{
    // Spans count at least three text heights, so that a speck alone in a
    // row is no dense peak.
    const std::int32_t shortest = 3 * reach;
    std::vector<bool> blank(profile.size(), false);
    MarkValleys(profile, std::max(1, reach / 2), blank);
    if (spans.size() == profile.size()) {
        std::vector<double> density(profile.size(), 0.0);
        for (std::size_t r = 0; r < profile.size(); ++r)
            if (spans[r] > 0)
                density[r] = static_cast<double>(profile[r]) / std::max(spans[r], shortest);
        MarkValleys(std::span<const double>(density), reach, blank);
    }
    for (std::size_t r = 0; r < profile.size(); ++r)
        blank[r] = blank[r] || profile[r] == 0;
    return blank;
}

std::vector<RowSpan> Cores(const std::vector<bool>& blank, std::int32_t threshold)
{
    std::vector<RowSpan> cores;
    std::int32_t gap = 0;
    for (std::size_t i = 0; i < blank.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i);
        if (blank[i]) {
            ++gap;
            continue;
        }
        if (cores.empty() || (gap > threshold && cores.back().last < r - 1))
            cores.push_back({r, r});
        else
            cores.back().last = r;
        gap = 0;
    }
    return cores;
}

std::int32_t MedianHeight(const std::vector<RowSpan>& cores)
{
    std::vector<std::int32_t> heights;
    for (const RowSpan& c : cores)
        heights.push_back(c.last - c.first + 1);
    return Median(std::move(heights));
}

// The height of the core holding the median of the cores' ink: a line's,
// where the plain median counts every speck's and stroke's core as one.
std::int32_t InkMedianHeight(const std::vector<RowSpan>& cores, std::span<const std::int32_t> profile)
{
    std::vector<std::pair<std::int32_t, std::int64_t>> weighted; // height, ink
    std::int64_t total = 0;
    for (const RowSpan& c : cores) {
        std::int64_t ink = 0;
        for (std::int32_t r = c.first; r <= c.last; ++r)
            ink += profile[static_cast<std::size_t>(r)];
        weighted.push_back({c.last - c.first + 1, ink});
        total += ink;
    }
    std::sort(weighted.begin(), weighted.end());
    std::int64_t seen = 0;
    for (const auto& [height, ink] : weighted) {
        seen += ink;
        if (2 * seen >= total)
            return height;
    }
    return weighted.back().first;
}

// Splits each core TallCore to TallestSplit times as high as the cores'
// ink's median (two lines whose ascenders and descenders touch, or lines
// far apart with strokes between them) at its rows of at most ValleyDepth
// of the lower of the core's highest rows above and below them, where both
// of those reach SplitPeak of the core's highest row: a line's ascender
// and descender zones ink far less than its x-height zone, so one line is
// never split.
void SplitTallCores(std::vector<RowSpan>& cores, std::span<const std::int32_t> profile)
{
    if (cores.size() < 2)
        return;
    const double tall = TallCore * InkMedianHeight(cores, profile);
    std::vector<RowSpan> split;
    for (const RowSpan& core : cores) {
        const std::int32_t height = core.last - core.first + 1;
        if (height < tall || height > TallestSplit * tall / TallCore) {
            split.push_back(core);
            continue;
        }
        const auto at = [&](std::int32_t r) { return profile[static_cast<std::size_t>(r)]; };
        std::vector<std::int32_t> below(static_cast<std::size_t>(core.last - core.first + 2), 0);
        for (std::int32_t r = core.last; r >= core.first; --r)
            below[static_cast<std::size_t>(r - core.first)] =
                std::max(below[static_cast<std::size_t>(r - core.first + 1)], at(r));
        const double peak = below.front();
        std::int32_t above = 0;
        bool open = false;
        for (std::int32_t r = core.first; r <= core.last; ++r) {
            above = std::max(above, at(r));
            const std::int32_t low = std::min(above, below[static_cast<std::size_t>(r - core.first)]);
            const bool valley = low >= SplitPeak * peak && at(r) <= ValleyDepth * low;
            if (valley) {
                open = false;
                continue;
            }
            if (!open)
                split.push_back({r, r});
            split.back().last = r;
            open = true;
        }
    }
    cores = std::move(split);
}

// Joins slivers, cores much lower than the median core, to the nearer
// neighbour when it is within a text height.
void FoldSlivers(std::vector<RowSpan>& cores, std::int32_t textHeight)
{
    if (cores.size() < 2)
        return;
    const double sliver = SliverFraction * MedianHeight(cores);
    for (std::size_t i = 0; i < cores.size();) {
        const std::int32_t height = cores[i].last - cores[i].first + 1;
        if (height >= sliver || cores.size() < 2) {
            ++i;
            continue;
        }
        const std::int32_t up = i > 0 ? cores[i].first - cores[i - 1].last : INT32_MAX;
        const std::int32_t down = i + 1 < cores.size() ? cores[i + 1].first - cores[i].last : INT32_MAX;
        if (std::min(up, down) > textHeight) {
            ++i;
            continue;
        }
        if (up <= down) {
            cores[i - 1].last = cores[i].last;
            cores.erase(cores.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            cores[i + 1].first = cores[i].first;
            cores.erase(cores.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The lowest row strictly between two cores (the middle one of equal lows).
std::int32_t Cut(std::span<const std::int32_t> profile, const RowSpan& upper, const RowSpan& lower)
{
    std::int32_t best = upper.last, low = INT32_MAX, count = 0;
    for (std::int32_t r = upper.last + 1; r < lower.first; ++r) {
        const std::int32_t v = profile[static_cast<std::size_t>(r)];
        if (v < low) {
            low = v;
            best = r;
            count = 1;
        } else if (v == low && r == best + count) {
            ++count;
        }
    }
    return best + count / 2;
}

} // namespace

std::vector<RowSpan> FindScanBands(std::span<const std::int32_t> profile, std::span<const std::int32_t> spans,
                                   const BandRule& rule, const LetterRows& letterRows)
{
    std::vector<RowSpan> cores = Cores(BlankRows(profile, spans, rule.textHeight), rule.threshold);
    SplitTallCores(cores, profile);
    FoldSlivers(cores, rule.textHeight);

    std::vector<RowSpan> lines;
    const auto n = static_cast<std::int32_t>(profile.size());
    for (std::size_t i = 0; i < cores.size(); ++i) {
        // Lines own the rows up to the cut (the upper line owns the cut row).
        const std::int32_t top = i > 0 ? Cut(profile, cores[i - 1], cores[i]) + 1 : 0;
        const std::int32_t bottom = i + 1 < cores.size() ? Cut(profile, cores[i], cores[i + 1]) : n - 1;
        RowSpan line = cores[i];
        while (line.first > top && profile[static_cast<std::size_t>(line.first - 1)] > 0)
            --line.first;
        while (line.last < bottom && profile[static_cast<std::size_t>(line.last + 1)] > 0)
            ++line.last;
        std::int64_t ink = 0;
        bool letter = false;
        for (std::int32_t r = line.first; r <= line.last; ++r) {
            ink += profile[static_cast<std::size_t>(r)];
            letter = letter || letterRows[static_cast<std::size_t>(r)];
        }
        if (letter && ink >= rule.minimumInk)
            lines.push_back(line);
    }
    return lines;
}

} // namespace scan
