/*
 * Runs the analysis the options ask for and shapes its output as public PageLines. The exact
 * analysis returns bands from analysis bytes, and FromExact wraps them as lines in a single text
 * region. The page analysis works on a grey plane, and its lines, regions, skew and print space
 * are copied across. FindIn takes both inputs from a Workspace so that buffers are reused.
 */
#include "LineFinding.h"

#include "analysis/PageAnalysis.h"
#include "analysis/ScanInput.h"
#include "analysis/scan/ByteLanes.h"
#include "analysis/page/LayoutAnalysis.h"
#include "analysis/scan/ScanAnalysis.h"

#include <functional>
#include <span>

namespace linefinder::detail {

namespace {

// The ink count of every row of the scan analysis's binarised page.
std::vector<std::int32_t> ScanRowCounts(const scan::GreyView& grey)
{
    // InkBytes marks ink as 0, so each row's count is the number of zero bytes in its slice of the
    // row's width.
    const std::vector<std::uint8_t> ink = scan::InkBytes(grey);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(grey.height));
    const auto width = static_cast<std::size_t>(grey.width);
    for (std::size_t y = 0; y < counts.size(); ++y)
        counts[y] = static_cast<std::int32_t>(
            scan::CountBytes(std::span(ink).subspan(y * width, width), [](std::uint8_t v) { return v == 0; }));
    return counts;
}

// The exact analysis's lines, all in one text region.
PageLines FromExact(const analysis::PageAnalysis& found)
{
    PageLines result;
    result.method = Method::Exact;
    result.ink = InkRule::Exact;
    result.rowCounts = found.rowCounts;
    result.dropped = found.dropped;
    result.regionWidth = found.regionWidth;
    result.regionHeight = found.regionHeight;
    result.lines.reserve(found.lines.size());
    Region region;
    for (const Box& band : found.lines) {
        Line line;
        line.box = band;
        const Box& box = line.box;
        // The first band sets the region's box, so that the min and max below never mix in a
        // default box.
        if (region.lines.empty())
            region.box = box;
        region.box = {std::min(region.box.left, box.left), std::min(region.box.top, box.top),
                      std::max(region.box.right, box.right), std::max(region.box.bottom, box.bottom)};
        // The region refers to lines by their index in result.lines, which is taken before the
        // push.
        region.lines.push_back(result.lines.size());
        result.lines.push_back(line);
    }
    // A page with no bands gets no region at all.
    if (!region.lines.empty())
        result.regions.push_back(std::move(region));
    return result;
}

analysis::AnalysisSettings ExactSettings(const Options& options)
{
    // A threshold that is not given falls back to the default of a default-constructed
    // AnalysisSettings.
    return {options.threshold.value_or(analysis::AnalysisSettings{}.threshold), options.wholePage};
}

// The page analysis ("scan"): the whole page, its regions in reading order.
PageLines FindPage(const scan::GreyView& grey, const Options& options)
{
    const page::PageResult found = page::AnalysePage(grey, options.threshold.value_or(analysis::DefaultScanThreshold));
    PageLines result;
    result.method = Method::Scan;
    // Any ink rule other than Normalised is reported as Exact.
    result.ink = found.ink == scan::InkRule::Normalised ? InkRule::NormalisedOtsu : InkRule::Exact;
    if (found.straightened)
        result.skew = found.skew;
    result.printSpace = found.printSpace;
    if (options.scanRowCounts)
        result.rowCounts = ScanRowCounts(grey);
    // The page analysis's points, boxes, kinds and roles are the vocabulary's.
    result.lines.reserve(found.lines.size());
    for (const page::PageLine& found_line : found.lines) {
        const scan::ScanLine& line = found_line.line;
        Line out;
        out.box = {line.left, line.top, line.right, line.bottom};
        out.region = found_line.region;
        out.baseline = found_line.baseline;
        // A line gets a polygon only when the analysis gave it one, and the rest leave it empty.
        if (line.hasPolygon)
            out.polygon = line.polygon;
        out.outline = line.outline;
        result.lines.push_back(std::move(out));
    }
    result.regions.reserve(found.regions.size());
    for (const page::PageRegion& region : found.regions)
        result.regions.push_back({region.kind, region.role, region.box, region.outline, region.lines});
    return result;
}

} // namespace

PageLines FindOnPlane(const analysis::AnalysisBytes* plane, const Options& options,
                      const std::function<scan::GreyView()>& grey)
{
    // Method::Auto, and Method::Exact without a plane, both go to the page analysis. grey is
    // called only on that path, so no grey plane is made for the exact analysis.
    if (options.method == Method::Exact && plane)
        return FromExact(analysis::AnalysePage(*plane, ExactSettings(options)));
    return FindPage(grey(), options);
}

PageLines FindIn(const ImageView& page, const Options& options, Workspace& workspace)
{
    // The analysis bytes are made for the exact analysis only.
    PageLines result = FindOnPlane(
        options.method == Method::Exact ? &analysis::InkBytes(page, workspace.plane) : nullptr, options,
        [&] { return analysis::GreyPlane(page, workspace.grey); });
    // The analyses leave the sizes empty, so they are taken from the view here.
    result.facts.width = page.width;
    result.facts.height = page.height;
    return result;
}

PageLines FindInPage(const Image& page, const std::string& fileName, int pageNumber, const Options& options,
                     Workspace& workspace)
{
    PageLines result = FindIn(page, options, workspace);
    result.facts.fileName = fileName;
    result.facts.pageNumber = pageNumber;
    // The resolution is set only when both axes are positive, so a file that states only one axis
    // gets none.
    if (page.xDpi > 0 && page.yDpi > 0) {
        result.facts.xResolution = page.xDpi;
        result.facts.yResolution = page.yDpi;
    }
    return result;
}

} // namespace linefinder::detail
