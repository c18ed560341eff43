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
    CheckView(ImageView{PixelFormat::Grey8, ink.width, ink.height, ink.stride, ink.bytes, {}, nullptr});
    return analysis::AnalysisBytes::Over(ink.bytes, ink.width, ink.height, ink.stride);
}

InkView ViewOfBuffer(const std::vector<std::uint8_t>& buffer, int width, int height)
{
    return {buffer.data(), width, height, static_cast<std::size_t>(width)};
}

} // namespace

InkView AnalysisBytes(const ImageView& page, int width, int height, std::vector<std::uint8_t>& buffer)
{
    return detail::Guarded([&] {
        // An 8-bit indexed page's bytes are its analysis bytes as they lie;
        // other pages' are made from a copy of their pixels.
        const bool own = page.format == PixelFormat::Indexed8 && page.skipped == nullptr;
        Image image;
        analysis::AnalysisBytes plane;
        if (own) {
            CheckView(page);
            plane = analysis::AnalysisBytes::Over(page.bytes, page.width, page.height, page.stride);
        } else {
            CopyInto(page, image);
            analysis::InkBytes(image, plane);
        }
        if (analysis::PrefersExactAnalysis(plane, width, height)) {
            if (own)
                return InkView{page.bytes, page.width, page.height, page.stride};
            buffer.resize(static_cast<std::size_t>(plane.Width()) * static_cast<std::size_t>(plane.Height()));
            for (int y = 0; y < plane.Height(); ++y)
                std::ranges::copy(plane.Row(y), buffer.begin() + static_cast<std::ptrdiff_t>(y) * plane.Width());
            return ViewOfBuffer(buffer, plane.Width(), plane.Height());
        }
        if (own)
            CopyInto(page, image);
        std::vector<std::uint8_t> grey;
        const scan::GreyView view = analysis::GreyPlane(image, grey);
        const int regionWidth = std::clamp(width, 0, view.width);
        const int regionHeight = std::clamp(height, 0, view.height);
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
