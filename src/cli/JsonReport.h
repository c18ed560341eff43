#pragma once

#include "analysis/PageAnalysis.h"

#include <string>

namespace cli {

// The page's result as one line of JSON (with its newline):
// {"file": ..., "lines": [{"left", "top", "right", "bottom"}, ...]}, plus
// "row_counts" when `withProfile`, plus "warning" when lines were dropped or
// some of the page's files (picture, layout files, line images) could not be
// written (then `pictureProblem` says why; both are joined by "; ").
std::string FormatPageReport(const std::string& fileName, const analysis::PageAnalysis& analysis, bool withProfile,
                             const std::string& pictureProblem = {});

// A failed page as one line of JSON: {"file": ..., "error": ...}.
std::string FormatPageFailure(const std::string& fileName, const std::string& message);

} // namespace cli
