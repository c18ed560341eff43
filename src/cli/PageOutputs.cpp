#include "cli/PageOutputs.h"

namespace cli {

PageOutputs OutputsOf(const std::string& fileName, const Image& page, const analysis::PageAnalysis& analysis)
{
    PageOutputs outputs;
    outputs.fileName = fileName;
    outputs.imageWidth = page.width;
    outputs.imageHeight = page.height;
    outputs.inkMethod = "exact";
    outputs.lines.reserve(analysis.lines.size());
    for (const TRect& line : analysis.lines)
        outputs.lines.push_back({{line.Left, line.Top, line.Right, line.Bottom}, std::nullopt});
    return outputs;
}

} // namespace cli
