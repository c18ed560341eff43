#pragma once

#include "cli/OutputPlan.h"
#include "cli/PageProcessor.h"
#include "linefinder/Lines.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <string>

namespace cli {

// The name whose existence keeps a target from being written without
// --force: its path, or a line image pattern's first image, for page
// `pageNumber` of its file (0: a file of one page).
std::string FirstFileName(const KindTarget& target, int pageNumber, CropFormat cropFormat);

// The page's pixels, fetched only by the outputs cut from them.
using PagePixels = std::function<const Image&()>;

// Writes one layout file or the line images of page `pageNumber` of its
// file (not the picture, which is drawn from the analysis itself). Throws
// Exception saying why, a lack of memory included.
void WritePageOutput(const KindTarget& target, const PagePixels& page, const linefinder::PageLines& found,
                     int pageNumber, const PageSettings& settings);

} // namespace cli
