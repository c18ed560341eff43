#pragma once

#include "linefinder/Geometry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace linefinder {

// What a page is, as the JSON and the layout files record it.
struct PageFacts {
    int width = 0;
    int height = 0;
    std::string fileName; // the name the page was read by, bytes as given
    // The page's number in its file, from 1, for a file of several pages;
    // 0 for a file of one page (or a page from memory).
    int pageNumber = 0;
    // The page's resolution in dots per inch, where the file states it.
    std::optional<double> xResolution;
    std::optional<double> yResolution;
};

// One text line: its box, and on a straightened page its rotated rectangle
// (top-left, top-right, bottom-right, bottom-left as displayed).
struct Line {
    Box box;
    std::optional<std::array<Point, 4>> polygon;
    // The line's baseline, left to right (empty where none was found).
    Polyline baseline;
    // The index in the page's regions of the text region holding the line.
    std::size_t region = 0;
    // The page analysis's outline of the line's ink: a polygon around its
    // letters (pixel edges, clockwise from the top-left), its box the
    // outline's bounds. Empty where the analysis traced none (the exact
    // analysis).
    Polygon outline = {};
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

// The one name of each kind and role, as the JSON, the layout files and
// the Python module write them: "text", "image", "separator"; "paragraph",
// "heading", "header", "page-number", "marginalia", "footnote",
// "catch-word", "signature-mark", "unknown" (the JSON and the layout files
// write no role for Unknown). Method and InkRule are named in Lines.h.
constexpr const char* RegionKindName(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Image:
        return "image";
    case RegionKind::Separator:
        return "separator";
    case RegionKind::Text:
        break;
    }
    return "text";
}

constexpr const char* TextTypeName(TextType type)
{
    switch (type) {
    case TextType::Paragraph:
        return "paragraph";
    case TextType::Heading:
        return "heading";
    case TextType::Header:
        return "header";
    case TextType::PageNumber:
        return "page-number";
    case TextType::Marginalia:
        return "marginalia";
    case TextType::Footnote:
        return "footnote";
    case TextType::CatchWord:
        return "catch-word";
    case TextType::SignatureMark:
        return "signature-mark";
    case TextType::Unknown:
        break;
    }
    return "unknown";
}

// One region of the page, in reading order among the page's regions.
struct Region {
    RegionKind kind = RegionKind::Text;
    TextType type = TextType::Unknown; // text regions only
    Box box;
    // The region's outline where it is not its box; empty: the box.
    Polygon outline;
    // Text regions: the indices in the page's lines of its lines, in
    // reading order.
    std::vector<std::size_t> lines;
};

} // namespace linefinder
