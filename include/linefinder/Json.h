#pragma once

#include "linefinder/Export.h"
#include "linefinder/Lines.h"

#include <optional>
#include <string>

namespace linefinder {

// What a JSON report says beside the page's lines.
struct JsonOptions {
    // "file": the page's file name; absent, the facts' fileName. ("page" is
    // the facts' pageNumber where it is not 0.)
    std::optional<std::string> file;
    // Adds "row_counts", the row profile (PageLines::rowCounts).
    bool rowCounts = false;
    // Added to the "warning" (after the dropped-lines one, joined by "; "),
    // e.g. an output of the page that could not be written.
    std::string warning;
};

// One page's lines as one line of JSON (no newline), as linefinder-cli
// prints it; docs/linefinder-cli.schema.json describes it. Keys in this
// order: "file", "page" (multi-page files), "method" ("exact" or "scan"),
// for scan "ink" and, when straightened, "skew" (degrees to the hundredth,
// positive: lines rise to the right); "print_space" {"left", "top",
// "right", "bottom"} where the page has one; "regions" where the page has
// them, in reading order [{"kind" ("text", "image", "separator"), "type"
// (a text region's role where known: "paragraph", "page-number", ...),
// "left", "top", "right", "bottom", "outline" [[x, y]...] where it is not
// the box, "lines" (text regions: indices in "lines")}]; then "lines" in
// reading order [{"left", "top", "right", "bottom"} (inclusive), for
// straightened scan pages "polygon": [[x, y] x 4], "outline" [[x, y]...]
// where traced, "baseline" [[x, y]...]
// where found, "region" (its index in "regions") where the page has
// regions], "row_counts", and "warning" when lines were dropped or
// `options.warning` says something. A file name that is not valid UTF-8
// has its invalid bytes as U+FFFD.
LINEFINDER_API std::string ToJson(const PageLines& page, const JsonOptions& options = {});

// A page that failed as one line of JSON (no newline):
// {"file": ..., "page": N (multi-page files), "error": message}.
LINEFINDER_API std::string ToJsonFailure(const std::string& file, int pageNumber, const std::string& message);

} // namespace linefinder
