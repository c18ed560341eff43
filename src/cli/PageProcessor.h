#pragma once

#include "cli/AnnotationTargets.h"
#include "cli/BatchRunner.h"
#include "cli/CommandLine.h"
#include "analysis/PageAnalysis.h"
#include "cli/PictureFiles.h"

#include <string>

namespace cli {

struct PageSettings {
    analysis::AnalysisSettings analysis;  // of the exact analysis
    AnalysisMethod method = AnalysisMethod::Auto;
    std::int32_t scanThreshold = DefaultScanThreshold;
    bool profile = false;
    bool overwritePictures = false; // --force
    bool verbose = false;           // stderr also gives each failure's reason
    PictureFiles* pictures = nullptr; // where pictures are written, with --annotate
};

// Loads, analyses and reports one page file, and writes its picture when
// `picture` is given. Each page of a multi-page file is a line of its own
// with "page": N, its picture named <picture>-<N>.png, and fails alone. A
// failure becomes the page's error: {"file", "error"}
// on stdout and "linefinder-cli: <file>: <message>" on stderr; a picture
// refused for its name (it exists, or is another page's) fails the page
// before it is loaded. A picture that cannot be written leaves the page its
// lines, with a "warning" saying why. Each thread keeps the page's buffers
// from one page to the next.
PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings,
                        const AnnotationTarget* picture = nullptr);

} // namespace cli
