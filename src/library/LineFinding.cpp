#include "LineFinding.h"

#include "analysis/PageAnalysis.h"
#include "analysis/ScanInput.h"
#include "analysis/scan/ByteLanes.h"
#include "analysis/scan/ScanAnalysis.h"

#include <functional>
#include <span>

namespace linefinder::detail {

namespace {

// The ink count of every row of the scan analysis's binarised page.
std::vector<std::int32_t> ScanRowCounts(const scan::GreyView& grey)
{
    const std::vector<std::uint8_t> ink = scan::InkBytes(grey);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(grey.height));
    const auto width = static_cast<std::size_t>(grey.width);
    for (std::size_t y = 0; y < counts.size(); ++y)
        counts[y] = static_cast<std::int32_t>(
            scan::CountBytes(std::span(ink).subspan(y * width, width), [](std::uint8_t v) { return v == 0; }));
    return counts;
}

PageLines FromExact(const analysis::PageAnalysis& found)
{
    PageLines result;
    result.method = "exact";
    result.ink = "exact";
    result.rowCounts = found.rowCounts;
    result.dropped = found.dropped;
    result.regionWidth = found.regionWidth;
    result.regionHeight = found.regionHeight;
    result.lines.reserve(found.lines.size());
    for (const TRect& band : found.lines)
        result.lines.push_back({band.Left, band.Top, band.Right, band.Bottom, std::nullopt, {}, 0});
    return result;
}

analysis::AnalysisSettings ExactSettings(const Options& options)
{
    return {options.threshold.value_or(analysis::AnalysisSettings{}.threshold), options.wholePage};
}

PageLines FindExact(const analysis::InkPlane& plane, const Options& options)
{
    return FromExact(analysis::AnalysePage(plane, ExactSettings(options)));
}

PageLines FindScan(const scan::GreyView& grey, const Options& options)
{
    const scan::ScanResult found = scan::AnalyseScan(grey, options.threshold.value_or(analysis::DefaultScanThreshold));
    PageLines result;
    result.method = "scan";
    result.ink = found.ink;
    if (found.straightened)
        result.skew = found.skew;
    if (options.scanRowCounts)
        result.rowCounts = ScanRowCounts(grey);
    result.lines.reserve(found.lines.size());
    for (const scan::ScanLine& line : found.lines) {
        Line out{line.left, line.top, line.right, line.bottom, std::nullopt, {}, 0};
        if (line.hasPolygon) {
            std::array<Point, 4> corners;
            for (std::size_t i = 0; i < corners.size(); ++i)
                corners[i] = {line.polygon[i].x, line.polygon[i].y};
            out.polygon = corners;
        }
        result.lines.push_back(out);
    }
    return result;
}

} // namespace

PageLines FindOnPlane(const analysis::InkPlane* plane, const Options& options,
                      const std::function<scan::GreyView()>& grey)
{
    if (!plane)
        return FindScan(grey(), options);
    const analysis::AnalysisSettings settings = ExactSettings(options);
    if (analysis::CoversRegion(*plane, settings)) {
        analysis::PageAnalysis counted = analysis::CountRegion(*plane, settings);
        if (options.method == Method::Auto &&
            !analysis::PrefersExactAnalysis(counted.rowCounts, counted.regionWidth))
            return FindScan(grey(), options);
        analysis::FindCountedLines(*plane, settings, counted);
        return FromExact(counted);
    }
    if (options.method == Method::Exact || analysis::PrefersExactAnalysis(*plane, options.wholePage))
        return FindExact(*plane, options);
    return FindScan(grey(), options);
}

PageLines FindIn(const Image& image, const Options& options, Workspace& workspace)
{
    // The analysis bytes are made once: auto decides on them, and the exact
    // analysis reads them.
    PageLines result = FindOnPlane(
        options.method == Method::Scan ? nullptr : &analysis::InkBytes(image, workspace.plane), options,
        [&] { return analysis::GreyPlane(image, workspace.grey); });
    result.width = image.width;
    result.height = image.height;
    return result;
}

} // namespace linefinder::detail
