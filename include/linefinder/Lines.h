#pragma once

#include "linefinder/Export.h"
#include "linefinder/Image.h"
#include "linefinder/Page.h"
#include "linefinder/PageContent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linefinder {

enum class Method {
    Auto,  // the default: the page analysis (as Scan) on every page
    Exact, // the window's analysis: row profile, bands, extents on the ink bytes
    Scan,  // the page analysis ("scan"): the whole page, its frame, pictures and rules left out,
           // its text regions in reading order, each region's lines along its own skew
};

// How the analysis told ink from paper.
enum class InkRule {
    Exact,          // every analysis byte but 255 is ink
    NormalisedOtsu, // the page divided by its paper's light, then Otsu's threshold
};

// The one name of each method and ink rule, as the JSON, the layout files
// and the Python module write them: "auto", "exact", "scan"; "exact",
// "normalised-otsu".
LINEFINDER_API const char* MethodName(Method method);
LINEFINDER_API const char* InkRuleName(InkRule rule);

struct Options {
    // Blank rows allowed inside a line; absent, each analysis's own: 10 for
    // the exact one, 0 for the scan one (whose valley rows count as blank).
    std::optional<std::int32_t> threshold;
    Method method = Method::Auto;
    // Exact only: false analyses the window's region (the page's top-left
    // part, at most as many lines as the window's table holds); true every
    // row and column. The page analysis always reads the whole page.
    bool wholePage = false;
    // Scan only: also the row profile of its binarised page (rowCounts),
    // which costs one more binarisation.
    bool scanRowCounts = false;
};

struct PageLines {
    // In reading order: region by region (as in `regions`), each region's
    // lines top to bottom. The exact analysis has one region.
    std::vector<Line> lines;
    // The page's regions in reading order; the exact analysis gives one text
    // region holding every line (or none for a page without lines).
    std::vector<Region> regions;
    // The print space: the part of the page that holds its content, without
    // a dark surround, scanner-bed or book edges. Absent where the analysis
    // did not look for it (the exact analysis).
    std::optional<Box> printSpace;
    Method method = Method::Exact; // the analysis that ran: Exact or Scan
    InkRule ink = InkRule::Exact;
    // Degrees, positive when lines rise to the right: present when the scan
    // analysis straightened the page (the lines then have polygons).
    std::optional<double> skew;
    // The ink pixels of each analysed row (the row profile): always for the
    // exact analysis, for the scan one when Options::scanRowCounts asks.
    std::vector<std::int32_t> rowCounts;
    // Exact only: whether the window's region held more lines than its
    // table, and the region analysed (the window's, or the whole page).
    bool dropped = false;
    int regionWidth = 0;
    int regionHeight = 0;
    // What the page is: its size, name, number and resolution.
    PageFacts facts;
};

// The lines of one page. Throws Error.
LINEFINDER_API PageLines FindLines(const Page& page, const Options& options = {});

// The same for a page decoded elsewhere, in its own pixel format: exact on
// its analysis bytes (an 8-bit indexed page's indices as stored, else 255
// where white), scan on its colours in grey, both read where the pixels
// lie (a Grey8 page is the scan's grey plane as it is, an Indexed8 page with
// nothing skipped the exact analysis's bytes). The facts' fileName is left
// empty.
LINEFINDER_API PageLines FindLines(const ImageView& page, const Options& options = {});

// The version of the library the program runs with, "major.minor.patch"
// (LINEFINDER_VERSION_STRING of <linefinder/Version.h> is the one it was
// compiled against).
LINEFINDER_API const char* Version();

} // namespace linefinder
