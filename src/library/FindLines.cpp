#include "analysis/PageAnalysis.h"
#include "analysis/ScanInput.h"
#include "analysis/scan/ScanAnalysis.h"
#include "Failures.h"
#include "PageConversion.h"
#include "linefinder/Lines.h"

namespace linefinder {

namespace {

PageLines Described(const Page& page, const char* method, const char* ink)
{
    PageLines result;
    result.method = method;
    result.ink = ink;
    result.width = page.width;
    result.height = page.height;
    result.fileName = page.fileName;
    return result;
}

PageLines FindExact(const analysis::InkPlane& plane, const Page& page, const Options& options)
{
    const analysis::PageAnalysis found =
        analysis::AnalysePage(plane, {options.threshold.value_or(analysis::AnalysisSettings{}.threshold),
                                      options.wholePage});
    PageLines result = Described(page, "exact", "exact");
    result.rowCounts = found.rowCounts;
    result.dropped = found.dropped;
    for (const TRect& band : found.lines)
        result.lines.push_back({band.Left, band.Top, band.Right, band.Bottom, std::nullopt});
    return result;
}

PageLines FindScan(const Page& page, const scan::GreyView& grey, const Options& options)
{
    const scan::ScanResult found = scan::AnalyseScan(grey, options.threshold.value_or(analysis::DefaultScanThreshold));
    PageLines result = Described(page, "scan", found.ink);
    result.skew = found.skew;
    for (const scan::ScanLine& line : found.lines) {
        Line out{line.left, line.top, line.right, line.bottom, std::nullopt};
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

PageLines FindLines(const Page& page, const Options& options)
{
    return detail::Guarded([&] {
        // The programs' own rule and region for auto: the analysis bytes.
        if (options.method != Method::Scan) {
            const Image image = detail::ToImage(page);
            analysis::InkPlane plane;
            analysis::InkBytes(image, plane);
            if (options.method == Method::Exact || analysis::PrefersExactAnalysis(plane, options.wholePage))
                return FindExact(plane, page, options);
        }
        const std::vector<std::uint8_t> pixels = detail::GreyPixels(page);
        const scan::GreyView grey{pixels.data(), page.width, page.height, static_cast<std::size_t>(page.width)};
        return FindScan(page, grey, options);
    });
}

const char* Version()
{
    return LINEFINDER_VERSION;
}

} // namespace linefinder
