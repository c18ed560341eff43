#pragma once

#include "linefinder/Export.h"
#include "linefinder/Lines.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace linefinder {

// One page's lines as a layout file (UTF-8 XML text): the page's regions in
// reading order with their lines (each line with its polygon when it has
// one, else its box, and its baseline), or on a page without regions every
// line top to bottom in one text region; the print space, the image's name,
// size and resolution, the creator and version, the ink rule and the skew.
// `created` is the creation time recorded (to the second, UTC).

// PAGE XML (PRImA 2019-07-15); the skew is Page@orientation.
LINEFINDER_API std::string ToPageXml(const PageLines& page,
                                     std::chrono::system_clock::time_point created = std::chrono::system_clock::now());

// ALTO 4.4 in pixels; the skew is Page@ROTATION.
LINEFINDER_API std::string ToAlto(const PageLines& page,
                                  std::chrono::system_clock::time_point created = std::chrono::system_clock::now());

// hOCR 1.2 (XHTML); the skew is the text area's textangle.
LINEFINDER_API std::string ToHocr(const PageLines& page);

// How a layout file names its page image.
enum class ImageReference {
    Relative, // the path from the layout file's folder to the image
    Name,     // the image's file name alone
    Absolute, // the image's absolute path (its folders' links resolved)
    AsGiven,  // the image's path as given (PageLines::fileName)
};

// The name a layout file written at `layoutFile` gives the image at `image`
// (both as given, relative to the current folder or absolute): "kant.tif"
// written into "lay/kant.xml" is "../kant.tif" (Relative), "kant.tif"
// (Name), "/home/me/kant.tif" (Absolute). The folders' symbolic links are
// resolved for Relative and Absolute, the image's own name never.
LINEFINDER_API std::string ImageReferenceFor(const std::string& image, const std::string& layoutFile,
                                             ImageReference reference);

// The same files naming the image `image` instead of PageLines::fileName.
struct LayoutOptions {
    std::optional<std::string> image;
    std::chrono::system_clock::time_point created = std::chrono::system_clock::now();
};
LINEFINDER_API std::string ToPageXml(const PageLines& page, const LayoutOptions& options);
LINEFINDER_API std::string ToAlto(const PageLines& page, const LayoutOptions& options);
LINEFINDER_API std::string ToHocr(const PageLines& page, const LayoutOptions& options);

// One page of a file of several: its 1-based number in the file, and its
// lines.
struct FilePage {
    int number = 1;
    const PageLines* page = nullptr;
};

// The pages of one file as one hOCR document: an ocr_page each, in the order
// given, with ppageno (the number less one) and ids that begin with the
// number ("line_2_5"); the head's capabilities and ink rules are those of
// all its pages, its title the first page's image. `options.image` names the
// image for every page. Throws Error (BadArgument) for no pages.
LINEFINDER_API std::string ToHocr(const std::vector<FilePage>& pages, const LayoutOptions& options);

} // namespace linefinder
