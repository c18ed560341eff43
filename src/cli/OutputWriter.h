#pragma once

#include "cli/OutputPlan.h"
#include "cli/PageProcessor.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"
#include "linefinder/Image.h"

#include <string>
#include <vector>

namespace cli {

// Writes one layout file or the line images of a page (not the picture,
// which is drawn from the analysis itself). Throws Exception saying why, a
// lack of memory included.
void WritePageOutput(const PageOutput& output, const linefinder::ImageView& page, const linefinder::PageLines& found,
                     const PageSettings& settings);

// Writes the hOCR document of a file's pages at `path`. Throws as
// WritePageOutput does.
void WriteFileHocr(const std::string& path, const std::vector<linefinder::FilePage>& pages,
                   const PageSettings& settings);

} // namespace cli
