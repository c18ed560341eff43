/*
 * Exposes the line-finding steps over plain views and spans, each body run inside detail::Guarded.
 * AnalysisBytes produces an InkView from a page. CountRowInk and FindBandExtents read that view,
 * and FindLineBands takes per-row counts such as CountRowInk writes. The view AnalysisBytes
 * returns may point into the page's own bytes or into the caller's `buffer`. That buffer therefore
 * has to outlive every later step that reads the view, and must not be resized while the view is
 * in use.
 */
#include "linefinder/Steps.h"

#include "Failures.h"
#include "analysis/InkBytes.h"
#include "analysis/LineBands.h"
#include "analysis/ScanInput.h"
#include "analysis/scan/ScanAnalysis.h"
#include "platform/graphics/PublicImage.h"

#include <algorithm>

namespace linefinder {

namespace {

// Analysis bytes are checked as an ImageView is: a size, rows at least a
// row apart, and bytes where there are pixels.
analysis::AnalysisBytes PlaneOf(const InkView& ink)
{
    // The ink view is checked as a one-byte-a-pixel Grey8 image before it is wrapped, so a bad
    // size or stride is rejected by CheckView.
    CheckView(ImageView{PixelFormat::Grey8, ink.width, ink.height, ink.stride, ink.bytes, {}, nullptr});
    return analysis::AnalysisBytes::Over(ink.bytes, ink.width, ink.height, ink.stride);
}

InkView ViewOfBuffer(const std::vector<std::uint8_t>& buffer, int width, int height)
{
    // Rows are packed with no padding: a 100-wide, 3-high buffer gets stride 100 and must hold 300
    // bytes.
    return {buffer.data(), width, height, static_cast<std::size_t>(width)};
}

} // namespace

InkView AnalysisBytes(const ImageView& page, int width, int height, std::vector<std::uint8_t>& buffer)
{
    return detail::Guarded([&] {
        CheckView(page);
        // An 8-bit indexed page's bytes are its analysis bytes as they lie;
        // other pages' are made into `buffer`.
        const bool own = page.format == PixelFormat::Indexed8 && page.skipped == nullptr;
        if (!own) {
            // The multiplication is done in size_t so that large pages do not overflow int.
            buffer.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
            analysis::WriteInkBytes(page, buffer.data());
        }
        const InkView ink = own ? InkView{page.bytes, page.width, page.height, page.stride}
                                : ViewOfBuffer(buffer, page.width, page.height);
        // When exact analysis is preferred, the whole page's ink bytes are returned as they are.
        if (analysis::PrefersExactAnalysis(PlaneOf(ink), width, height))
            return ink;
        std::vector<std::uint8_t> grey;
        const scan::GreyView view = analysis::GreyPlane(page, grey);
        // The requested size is clamped to the grey plane: a width of 5000 on a 4000-wide page
        // gives 4000, and a negative width gives 0.
        const int regionWidth = std::clamp(width, 0, view.width);
        const int regionHeight = std::clamp(height, 0, view.height);
        // Replacing `buffer` drops the ink bytes written above; only the top-left region of the
        // requested size is kept.
        buffer = scan::InkBytes(view.Region(0, 0, regionWidth, regionHeight));
        return ViewOfBuffer(buffer, regionWidth, regionHeight);
    });
}

std::int32_t CountRowInk(const InkView& ink, Span<std::int32_t> counts, int width)
{
    return detail::Guarded([&] { return analysis::CountRowInk(PlaneOf(ink), counts, width); });
}

BandScan FindLineBands(Span<const std::int32_t> counts, std::int32_t threshold, Span<Band> table)
{
    return detail::Guarded([&] {
        const analysis::BandScan scan =
            analysis::FindLineBands(counts, threshold, std::span<Box>(table.data(), table.size()));
        // Only the line count and the dropped figure are carried over into the public result.
        return BandScan{scan.lineCount, scan.dropped};
    });
}

void FindBandExtents(const InkView& ink, Span<std::int32_t> colCounts, Span<Band> bands)
{
    detail::Guarded([&] {
        // The bands measured before a failure keep their edges.
        analysis::FindBandExtents(PlaneOf(ink), colCounts, std::span<Box>(bands.data(), bands.size()),
                                  static_cast<std::int32_t>(bands.size()));
    });
}

} // namespace linefinder
