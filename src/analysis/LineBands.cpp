/*
 * Runs the line analysis over analysis bytes. CountRowInk builds the row profile. FindLineBands
 * walks that profile once and writes inclusive bands into the caller's table. FindBandExtents and
 * FindBandEdges then set each band's left and right edges from its rows: the first sums per-column
 * counts, the second scans only where an edge can still move. All of them read rows through
 * AnalysisBytes::Row, so a row past the page throws at that row.
 */
#include "analysis/LineBands.h"

#include "analysis/scan/ByteLanes.h"
#include "analysis/scan/SkipPaper.h"

#include <algorithm>
#include <vector>

namespace analysis {

namespace {

// Ink count of a row, in byte-wide lanes.
std::int32_t CountInk(std::span<const std::uint8_t> row)
{
    return static_cast<std::int32_t>(scan::CountBytes(row, [](std::uint8_t v) { return IsInk(v); }));
}

std::span<const std::uint8_t> AnalysedPart(std::span<const std::uint8_t> row, int width)
{
    // Clamps the requested width to the row: a negative width gives an empty span, and with a row
    // of 800 bytes a width of 1000 gives all 800, so columns past the edge add no ink.
    return row.first(std::min(row.size(), static_cast<std::size_t>(std::max(width, 0))));
}

} // namespace

std::int32_t CountRowInk(const AnalysisBytes& page, std::span<std::int32_t> rowCounts, int width)
{
    // Zeroed first, so that if Row throws partway through, the rows below the failure read 0.
    std::fill(rowCounts.begin(), rowCounts.end(), 0);
    std::int32_t maximum = 0;
    for (std::size_t r = 0; r < rowCounts.size(); ++r) {
        rowCounts[r] = CountInk(AnalysedPart(page.Row(static_cast<int>(r)), width));
        maximum = std::max(maximum, rowCounts[r]);
    }
    return maximum;
}

BandScan FindLineBands(std::span<const std::int32_t> rowCounts, std::int32_t threshold,
                       std::span<linefinder::Box> lineRects)
{
    const auto capacity = static_cast<std::int64_t>(lineRects.size());
    // -1 means no band has been opened yet, which lets the first ink row open band 0 even though
    // blank rows came before it.
    std::int64_t current = -1;
    bool inBand = false;
    std::int64_t gap = 0;
    BandScan scan;

    for (std::size_t i = 0; i < rowCounts.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i);
        if (rowCounts[i] > 0) {
            // With threshold 2, ink in rows 10-12 and 15 with blanks at 13-14 leaves gap at 2, so
            // row 15 extends the band. With blanks at 13-15, gap reaches 3 and row 16 opens a new
            // band.
            if (!inBand && (gap > threshold || current < 0)) {
                // The table is full: scanning stops at the first band that does not fit, and
                // lineCount equals the capacity. An empty table drops everything and reports 0
                // lines.
                if (current + 1 == capacity) {
                    scan.dropped = true;
                    break;
                }
                ++current;
                lineRects[current].top = r;
            }
            lineRects[current].bottom = r;
            inBand = true;
        } else if (inBand) {
            inBand = false;
            // The gap restarts at 1 because this blank row is the first of the new run.
            gap = 1;
        } else {
            ++gap;
        }
    }
    scan.lineCount = static_cast<std::int32_t>(current + 1);
    return scan;
}

void FindBandExtents(const AnalysisBytes& page, std::span<std::int32_t> colCounts,
                     std::span<linefinder::Box> lineRects, std::int32_t lineCount)
{
    // Per-thread byte counters, resized on each call and reused.
    thread_local std::vector<std::uint8_t> columnInk;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        linefinder::Box& band = lineRects[static_cast<std::size_t>(i)];
        std::fill(colCounts.begin(), colCounts.end(), 0);
        // Up to 255 rows at a time are counted in byte-wide column counters,
        // then added into the 32-bit counts: byte lanes are several times
        // cheaper than widening every byte.
        columnInk.resize(colCounts.size());
        std::uint8_t* const counters = columnInk.data();
        for (std::int32_t k = band.top; k <= band.bottom;) {
            std::fill(columnInk.begin(), columnInk.end(), 0);
            // The chunk end is computed in 64 bits so that k plus the lane limit cannot overflow.
            // With a limit of 255, rows 0-599 are counted in chunks 0-254, 255-509 and 510-599.
            const auto end = static_cast<std::int32_t>(
                std::min<std::int64_t>(band.bottom, std::int64_t{k} + static_cast<std::int64_t>(scan::ByteLaneLimit) - 1));
            for (; k <= end; ++k) {
                // The row is cut to colCounts.size(); a shorter row leaves its trailing counters
                // at zero.
                const auto row = AnalysedPart(page.Row(k), static_cast<int>(colCounts.size()));
                const std::uint8_t* const bytes = row.data();
                const std::size_t n = row.size();
                for (std::size_t c = 0; c < n; ++c)
                    counters[c] = static_cast<std::uint8_t>(counters[c] + IsInk(bytes[c]));
            }
            for (std::size_t c = 0; c < colCounts.size(); ++c)
                colCounts[c] += counters[c];
        }
        const auto hasInk = [](std::int32_t n) { return n != 0; };
        const auto first = std::find_if(colCounts.begin(), colCounts.end(), hasInk);
        // A band with no ink keeps the left and right it already had.
        if (first == colCounts.end())
            continue;
        const auto last = std::find_if(colCounts.rbegin(), colCounts.rend(), hasInk);
        band.left = static_cast<std::int32_t>(first - colCounts.begin());
        // Turns the reverse iterator into a forward index. For counts [0,3,0,2,0], last refers to
        // index 3, and rend - last - 1 = 4 - 1 = 3.
        band.right = static_cast<std::int32_t>(colCounts.rend() - last - 1);
    }
}

void FindBandEdges(const AnalysisBytes& page, int width, std::span<linefinder::Box> lineRects, std::int32_t lineCount)
{
    for (std::int32_t i = 0; i < lineCount; ++i) {
        linefinder::Box& band = lineRects[static_cast<std::size_t>(i)];
        // Once ink is found: ink at `left` and none before it, and the last
        // ink at `right` - 1, over the rows read so far.
        bool found = false;
        std::size_t left = 0;
        std::size_t right = 0;
        for (std::int32_t k = band.top; k <= band.bottom; ++k) {
            const auto row = AnalysedPart(page.Row(k), width);
            const std::uint8_t* const bytes = row.data();
            // Once ink has been found, only bytes left of the leftmost ink so far can move the
            // left edge, so the scan stops there.
            const std::size_t limit = found ? left : row.size();
            const std::size_t c = scan::SkipByte(bytes, std::size_t{0}, limit, Background);
            if (!found) {
                if (c == limit)
                    continue; // a blank row
                found = true;
                // right starts just past the first ink found, so the backward scan below never
                // moves it inwards.
                right = c + 1;
            }
            left = c; // never past the leftmost ink so far: that is the limit
            // Scans back from the row's end down to right. With right at 40 and the last ink at
            // column 57, right becomes 58, one past the last ink.
            right = scan::SkipByteBack(bytes, right, row.size(), Background);
        }
        if (!found)
            continue;
        band.left = static_cast<std::int32_t>(left);
        // Converts the exclusive end into the inclusive last ink column.
        band.right = static_cast<std::int32_t>(right - 1);
    }
}

} // namespace analysis
