#include "analysis/PageAnalysis.h"

#include "analysis/LineBands.h"
#include "analysis/geometry/PageGeometry.h"

namespace analysis {

std::size_t BandCapacity(int height)
{
    return height > 0 ? (static_cast<std::size_t>(height) + 1) / 2 : 0;
}

PageAnalysis CountRegion(const AnalysisBytes& page, const AnalysisSettings& settings)
{
    PageAnalysis result;
    result.regionWidth = settings.wholePage ? page.Width() : PageWidth;
    result.regionHeight = settings.wholePage ? page.Height() : PageHeight;
    result.rowCounts.assign(static_cast<std::size_t>(result.regionHeight), 0);
    result.maxRowCount = CountRowInk(page, result.rowCounts, result.regionWidth);
    return result;
}

void FindCountedLines(const AnalysisBytes& page, const AnalysisSettings& settings, PageAnalysis& counted)
{
    // A fresh zeroed table for every page, as the window has after start-up.
    std::vector<linefinder::Box> lineRects(settings.wholePage ? BandCapacity(counted.regionHeight)
                                                    : static_cast<std::size_t>(MaxLines));
    const BandScan scan = FindLineBands(counted.rowCounts, settings.threshold, lineRects);
    // The extents "Button2" finds; the column counts it shows on the way are
    // nobody's here.
    FindBandEdges(page, counted.regionWidth, lineRects, scan.lineCount);

    lineRects.resize(static_cast<std::size_t>(scan.lineCount));
    counted.lines = std::move(lineRects);
    counted.dropped = scan.dropped;
}

PageAnalysis AnalysePage(const AnalysisBytes& page, const AnalysisSettings& settings)
{
    PageAnalysis result = CountRegion(page, settings);
    FindCountedLines(page, settings, result);
    return result;
}

bool CoversRegion(const AnalysisBytes& page, const AnalysisSettings& settings)
{
    return settings.wholePage || (page.Width() >= PageWidth && page.Height() >= PageHeight);
}

PageAnalysis AnalysePage(const ImageView& page, const AnalysisSettings& settings)
{
    // Scratch kept per thread, so that a worker analysing page after page
    // does not allocate the analysis bytes of each one anew.
    thread_local AnalysisBytes ink;
    return AnalysePage(InkBytes(page, ink), settings);
}

} // namespace analysis
