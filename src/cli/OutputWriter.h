#pragma once

#include "cli/OutputPlan.h"
#include "cli/PageOutputs.h"
#include "cli/PageProcessor.h"
#include "platform/graphics/Image.h"

#include <string>

namespace cli {

// The name whose existence keeps a target from being written without
// --force: its path, or a line image pattern's first image.
std::string FirstFileName(const KindTarget& target);

// Writes one layout file or the line images of a page (not the picture,
// which is drawn from the analysis itself). Throws Exception saying why,
// a lack of memory included.
void WritePageOutput(const KindTarget& target, const Image& page, const PageOutputs& outputs,
                     const PageSettings& settings);

} // namespace cli
