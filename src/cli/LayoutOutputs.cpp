#include "cli/LayoutOutputs.h"

#include "linefinder/Layout.h"

namespace cli {

bool IsLayoutKind(OutputKind kind)
{
    return kind == OutputKind::PageXml || kind == OutputKind::Alto || kind == OutputKind::Hocr;
}

std::string FormatLayoutFile(OutputKind kind, const linefinder::PageLines& found,
                             std::chrono::system_clock::time_point created)
{
    switch (kind) {
    case OutputKind::PageXml:
        return linefinder::ToPageXml(found, created);
    case OutputKind::Alto:
        return linefinder::ToAlto(found, created);
    default:
        return linefinder::ToHocr(found);
    }
}

} // namespace cli
