/*
 * Builds the PageOutputs of one page from either analysis, so that layout files and line images do
 * not depend on which analysis ran. OutputsFor fills the fields the two share, and each OutputsOf
 * overload then adds the lines and any skew.
 */
#include "cli/PageOutputs.h"

#include <array>
#include <utility>

namespace cli {

namespace {

// Takes the ink method by value and moves it into place.
PageOutputs OutputsFor(const std::string& fileName, int pageNumber, const Image& page, std::string inkMethod)
{
    PageOutputs outputs;
    outputs.imageFileName = fileName;
    outputs.pageNumber = pageNumber;
    outputs.imageWidth = page.width;
    outputs.imageHeight = page.height;
    outputs.inkMethod = std::move(inkMethod);
    return outputs;
}

} // namespace

PageOutputs OutputsOf(const std::string& fileName, int pageNumber, const Image& page,
                      const analysis::PageAnalysis& analysis)
{
    PageOutputs outputs = OutputsFor(fileName, pageNumber, page, "exact");
    outputs.lines.reserve(analysis.lines.size());
    for (const TRect& line : analysis.lines)
        outputs.lines.push_back({{line.Left, line.Top, line.Right, line.Bottom}, std::nullopt});
    return outputs;
}

PageOutputs OutputsOf(const std::string& fileName, int pageNumber, const Image& page, const scan::ScanResult& result)
{
    PageOutputs outputs = OutputsFor(fileName, pageNumber, page, result.ink);
    // Skew is set only when the page was straightened; otherwise it stays unset.
    if (result.straightened)
        outputs.skewDegrees = result.skew;
    outputs.lines.reserve(result.lines.size());
    for (const scan::ScanLine& line : result.lines) {
        OutputLine out{{line.left, line.top, line.right, line.bottom}, std::nullopt};
        if (line.hasPolygon) {
            std::array<layout::Point, 4> polygon;
            // Copies the four corners, turning their integer coordinates into the double points of
            // a layout polygon.
            for (std::size_t i = 0; i < 4; ++i)
                polygon[i] = {static_cast<double>(line.polygon[i].x), static_cast<double>(line.polygon[i].y)};
            out.polygon = polygon;
        }
        outputs.lines.push_back(out);
    }
    return outputs;
}

} // namespace cli
