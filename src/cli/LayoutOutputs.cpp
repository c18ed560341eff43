/*
 * Picks the layout writer for an output kind; any kind other than PageXml or Alto gets the hOCR
 * text.
 */
#include "cli/LayoutOutputs.h"

namespace cli {

std::string FormatLayoutFile(OutputKind kind, const linefinder::PageLines& found,
                             const linefinder::LayoutOptions& options)
{
    switch (kind) {
    case OutputKind::PageXml:
        return linefinder::ToPageXml(found, options);
    case OutputKind::Alto:
        return linefinder::ToAlto(found, options);
    default:
        return linefinder::ToHocr(found, options);
    }
}

} // namespace cli
