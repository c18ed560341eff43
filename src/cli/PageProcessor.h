#pragma once

#include "cli/AnnotationTargets.h"
#include "cli/CommandLine.h"
#include "cli/OutputPlan.h"
#include "cli/BatchRunner.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"
#include "cli/PictureFiles.h"

#include <string>

namespace cli {

struct PageSettings {
    linefinder::Options analysis;
    linefinder::ReadOptions reading;  // --pdf-dpi
    bool profile = false;             // "row_counts" in the JSON
    bool overwritePictures = false; // --force
    bool verbose = false;           // stderr also gives each failure's reason
    PictureFiles* pictures = nullptr; // where every output file is written
    CropFormat cropFormat = CropFormat::Png;
    const InputPages* pages = nullptr; // what a line image may not replace
    linefinder::ImageReference imageReference = linefinder::ImageReference::Relative; // how layout files name the page
};

// Loads, analyses and reports one page file, and writes its picture, layout
// files and line images as `targets` say. Each page of a multi-page file is
// a line of its own with "page": N, its files named with -<N> before their
// suffix, and fails alone. A failure becomes the page's error: {"file", "error"}
// on stdout and "linefinder-cli: <file>: <message>" on stderr; a picture
// or other output refused for its name (it exists, or is another page's)
// fails the page before it is loaded. An output that cannot be written
// leaves the page its lines, with a "warning" saying why. Each thread keeps the page's buffers
// from one page to the next.
PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings,
                        const PageTargets* targets = nullptr);

} // namespace cli
