#pragma once

#include "linefinder/Export.h"
#include "linefinder/Lines.h"

#include <chrono>
#include <string>

namespace linefinder {

// One page's lines as a layout file (UTF-8 XML text): every line with its
// polygon when it has one, else its box, top to bottom in one text region;
// the image's name and size, the creator and version, the ink rule and the
// skew. `created` is the creation time recorded (to the second, UTC).

// PAGE XML (PRImA 2019-07-15); the skew is Page@orientation.
LINEFINDER_API std::string ToPageXml(const PageLines& page,
                                     std::chrono::system_clock::time_point created = std::chrono::system_clock::now());

// ALTO 4.4 in pixels; the skew is Page@ROTATION.
LINEFINDER_API std::string ToAlto(const PageLines& page,
                                  std::chrono::system_clock::time_point created = std::chrono::system_clock::now());

// hOCR 1.2 (XHTML); the skew is the text area's textangle.
LINEFINDER_API std::string ToHocr(const PageLines& page);

} // namespace linefinder
