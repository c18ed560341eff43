#pragma once

#include "linefinder/Lines.h"

#include <string>

namespace cli {

// Which page of its file a line of JSON reports: `number` is 1-based, and 0
// for a single-page file (the line then has no "page").
struct PageName {
    std::string file;
    int number = 0;
};

// The page's result as one line of JSON (with its newline), keys in this
// order: "file", "page" (multi-page files), "method" ("exact" or "scan"),
// for scan "ink" and, when straightened, "skew" (degrees, positive: lines
// rise to the right), then "lines" [{"left", "top", "right", "bottom"} and
// for straightened scan pages "polygon": [[x, y] x 4]], "row_counts" when
// `withProfile`, and "warning" when lines were dropped or the page's picture
// could not be written (then `pictureProblem` says why; both are joined by
// "; ").
std::string FormatPageReport(const PageName& page, const linefinder::PageLines& found, bool withProfile,
                             const std::string& pictureProblem = {});

// A failed page as one line of JSON: {"file": ..., "page": N, "error": ...}.
std::string FormatPageFailure(const PageName& page, const std::string& message);

} // namespace cli
