#pragma once

#include "linefinder/Export.h"
#include "linefinder/Image.h"
#include "linefinder/Page.h"

#include <array>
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

// A corner of a line's outline, in pixel edges: pixel (x, y) is inside when
// (x + 0.5, y + 0.5) is. May lie past the page's edges.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// An axis-aligned box in inclusive page coordinates.
struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One text line: its box in inclusive page coordinates, and on a
// straightened page its rotated rectangle (top-left, top-right,
// bottom-right, bottom-left as displayed).
struct Line {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::optional<std::array<Point, 4>> polygon;
    // The line's baseline, left to right (empty where none was found).
    std::vector<Point> baseline;
    // The index in PageLines::regions of the text region holding the line.
    std::size_t region = 0;
};

// What a region of the page holds.
enum class RegionKind {
    Text,      // text lines
    Image,     // a picture, woodcut or decorated initial
    Separator, // a rule: a column separator or a line between blocks
};

// The role of a text region, where the analysis can tell it.
enum class TextType {
    Unknown,
    Paragraph,
    Heading,
    Header,        // running header
    PageNumber,
    Marginalia,
    Footnote,
    CatchWord,
    SignatureMark,
};

// One region of the page, in reading order among the page's regions.
struct Region {
    RegionKind kind = RegionKind::Text;
    TextType type = TextType::Unknown; // text regions only
    Box box;
    // The region's outline where it is not its box (corners in pixel
    // edges, as Point says); empty: the box.
    std::vector<Point> outline;
    // Text regions: the indices in PageLines::lines of its lines, in
    // reading order.
    std::vector<std::size_t> lines;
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
    std::string method;        // "exact" or "scan"
    std::string ink;           // how ink was told from paper: "exact" or "normalised-otsu"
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
    int width = 0;             // the page's size and name, for the layout files
    int height = 0;
    std::string fileName;
    // The page's resolution in dots per inch, where the file states it.
    std::optional<double> xResolution;
    std::optional<double> yResolution;
};

// The lines of one page. Throws Error.
LINEFINDER_API PageLines FindLines(const Page& page, const Options& options = {});

// The same for a page decoded elsewhere, in its own pixel format: exact on
// its analysis bytes (an 8-bit indexed page's indices as stored, else 255
// where white), scan on its colours in grey. fileName is left empty. The
// pixels are copied once; PageReader::FindLines reads its pages in place.
LINEFINDER_API PageLines FindLines(const ImageView& page, const Options& options = {});

// The version of the library the program runs with, "major.minor.patch"
// (LINEFINDER_VERSION_STRING of <linefinder/Version.h> is the one it was
// compiled against).
LINEFINDER_API const char* Version();

} // namespace linefinder
