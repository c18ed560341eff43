#pragma once

#include "layout/PageLayout.h"

#include <chrono>
#include <span>
#include <string>

namespace layout {

// The text of one page's layout file in each format (UTF-8 XML). Every line
// is written with its polygon when it has one, else its box, top to bottom
// in one text region; a page without lines has no region. `created` is the
// time recorded as the file's creation (UTC, to the second).

// PAGE XML 2019-07-15: Page@orientation is the skew; the ink rule is a
// processing-step MetadataItem named "ink".
std::string FormatPageXml(const PageLayout& page, std::chrono::system_clock::time_point created);

// ALTO 4.4 in pixels: Page@ROTATION is the skew; the ink rule is in the
// Processing step's settings. One empty String per line.
std::string FormatAlto(const PageLayout& page, std::chrono::system_clock::time_point created);

// hOCR 1.2 as XHTML: textangle on the text area is the skew; the ink rule is
// a "linefinder-ink" meta.
std::string FormatHocr(const PageLayout& page);

// One page of an hOCR document of several: `number` is its 1-based page in
// its file (ppageno is one less; the ids of its elements begin with it).
struct HocrPage {
    const PageLayout* layout;
    int number;
};
// The pages of one file as one hOCR document, an ocr_page each, in the
// order given; at least one. Its head is the first page's, with the
// capabilities and ink rules of all.
std::string FormatHocr(std::span<const HocrPage> pages);

} // namespace layout
