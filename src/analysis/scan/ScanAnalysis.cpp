/*
 * Runs the scan pipeline. The page's census picks an ink rule, ink is found on a reduced grid,
 * then specks are removed, skew is estimated and lines are found. The same ink finding and speck
 * removal at factor 1 give a region's ink bytes.
 */
#include "analysis/scan/ScanAnalysis.h"

#include "analysis/scan/InkGrid.h"
#include "analysis/scan/LineGeometry.h"
#include "analysis/scan/Skew.h"
#include "analysis/scan/DirtFilter.h"

#include <cmath>

namespace scan {

namespace {

InkGrid CleanInk(const GreyView& page, int factor)
{
    // A census of pure background takes the exact rule; any other page is normalised first.
    const InkRule rule = TakeCensus(page).PureBackground() ? InkRule::Exact : InkRule::Normalised;
    return FindInk(page, factor, rule);
}

} // namespace

ScanResult AnalyseScan(const GreyView& page, std::int32_t threshold)
{
    if (page.width <= 0 || page.height <= 0)
        return ScanResult{};
    InkGrid plane = CleanInk(page, ReductionFor(page));
    const char* ink = InkRuleName(plane.rule);
    return AnalyseInk(std::move(plane), page.width, page.height, threshold, ink);
}

ScanResult AnalyseInk(InkGrid plane, int pageWidth, int pageHeight, std::int32_t threshold, const char* ink)
{
    ScanResult result;
    result.ink = ink;
    const TextSize text = RemoveSpecks(plane);
    const double skew = EstimateSkew(plane);
    // A skew below StraightenFrom in size counts as a straight page, so lines are found at skew 0
    // and carry no polygons.
    result.straightened = std::abs(skew) >= StraightenFrom;
    result.skew = result.straightened ? skew : 0.0;
    result.lines = FindLines(plane, text, result.skew, threshold, pageWidth, pageHeight);
    return result;
}

std::vector<std::uint8_t> InkBytes(const GreyView& region)
{
    InkGrid plane = CleanInk(region, 1);
    RemoveSpecks(plane);
    // Nonzero ink cells become 0 and paper cells become 255.
    for (std::uint8_t& v : plane.ink)
        v = v ? 0 : 255;
    return std::move(plane.ink);
}

} // namespace scan
