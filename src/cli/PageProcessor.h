#pragma once

#include "cli/BatchRunner.h"
#include "cli/PageAnalysis.h"

#include <string>

namespace cli {

struct PageSettings {
    AnalysisSettings analysis;
    bool profile = false;
};

// Loads, analyses and reports one page. Every failure becomes the page's
// error: {"file", "error"} on stdout and "linefinder-cli: <file>: <message>"
// on stderr.
PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings);

// The outcome of a page that failed with `message`.
PageOutcome FailedPage(const std::string& fileName, const std::string& message);

} // namespace cli
