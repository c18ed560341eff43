#pragma once

// --page-xml, --alto and --hocr: the page's lines as the layout files of
// OCR and archive tools.

#include "cli/OutputPlan.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"

#include <string>

namespace cli {

// The file's text for a layout kind (PageXml, Alto or Hocr). Throws
// linefinder::Error where the XML library runs out of memory.
std::string FormatLayoutFile(OutputKind kind, const linefinder::PageLines& found,
                             const linefinder::LayoutOptions& options);

} // namespace cli
