#pragma once

#include "cli/AnnotationTargets.h"
#include "cli/BatchRunner.h"
#include "analysis/PageAnalysis.h"

#include <string>

namespace cli {

struct PageSettings {
    analysis::AnalysisSettings analysis;
    bool profile = false;
    bool overwritePictures = false; // --force
};

// Loads, analyses and reports one page, and writes its picture when
// `picture` is given. Every failure becomes the page's error: {"file",
// "error"} on stdout and "linefinder-cli: <file>: <message>" on stderr.
PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings,
                        const AnnotationTarget* picture = nullptr);

} // namespace cli
