#include "cli/LayoutOutputs.h"

#include "layout/LayoutFiles.h"

namespace cli {

bool IsLayoutKind(OutputKind kind)
{
    return kind == OutputKind::PageXml || kind == OutputKind::Alto || kind == OutputKind::Hocr;
}

std::string FormatLayoutFile(OutputKind kind, const PageOutputs& outputs,
                             std::chrono::system_clock::time_point created)
{
    const layout::PageLayout& page = outputs;
    switch (kind) {
    case OutputKind::PageXml:
        return layout::FormatPageXml(page, created);
    case OutputKind::Alto:
        return layout::FormatAlto(page, created);
    default:
        return layout::FormatHocr(page);
    }
}

} // namespace cli
