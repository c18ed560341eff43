#include "cli/LayoutOutputs.h"

#include "layout/LayoutFiles.h"

namespace cli {

layout::PageLayout LayoutOf(const PageOutputs& outputs)
{
    layout::PageLayout page;
    page.imageFileName = outputs.fileName;
    page.imageWidth = outputs.imageWidth;
    page.imageHeight = outputs.imageHeight;
    page.skewDegrees = outputs.skewDegrees;
    page.inkMethod = outputs.inkMethod;
    page.lines = outputs.lines;
    return page;
}

bool IsLayoutKind(OutputKind kind)
{
    return kind == OutputKind::PageXml || kind == OutputKind::Alto || kind == OutputKind::Hocr;
}

std::string FormatLayoutFile(OutputKind kind, const PageOutputs& outputs,
                             std::chrono::system_clock::time_point created)
{
    const layout::PageLayout page = LayoutOf(outputs);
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
