#pragma once

#include "cli/OutputPlan.h"
#include "cli/PageProcessor.h"
#include "linefinder/Lines.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <string>

namespace cli {

// The page's pixels, fetched only by the outputs cut from them.
using PagePixels = std::function<const Image&()>;

// Writes one layout file or the line images of a page (not the picture,
// which is drawn from the analysis itself). Throws Exception saying why, a
// lack of memory included.
void WritePageOutput(const PageOutput& output, const PagePixels& page, const linefinder::PageLines& found,
                     const PageSettings& settings);

} // namespace cli
