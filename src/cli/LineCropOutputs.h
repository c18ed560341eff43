#pragma once

// --crop-lines: every line of a page as an image of its own, named
// "<page>-<NNN>.<ext>" in reading order (NNN from 001, more digits past 999).

#include "cli/OutputNames.h"
#include "cli/CommandLine.h"
#include "linefinder/Lines.h"
#include "cli/OutputFiles.h"
#include "linefinder/Image.h"

#include <cstddef>
#include <string>

namespace cli {

// What replaces a page's extension in the pattern: "-NNN.png" or "-NNN.tif".
std::string LineImageSuffix(CropFormat format);

// The name of line `index` (0-based) from a pattern ending in that suffix.
std::string LineImagePath(const std::string& pattern, std::size_t index);

struct LineImageSettings {
    CropFormat format = CropFormat::Png;
    bool replace = false;              // --force
    const InputPages* pages = nullptr; // a line image never replaces one
};

// Cuts every line from the page as decoded and writes the images as a set:
// when one of the names is a page, or exists without `replace`, none is
// written. With `replace`, the pattern's images numbered past the page's
// lines (left by an earlier run) are removed. Throws Exception naming the
// image refused or the first that could not be written; those before it
// stay.
void WriteLineImages(const linefinder::ImageView& page, const linefinder::PageLines& found, const std::string& pattern,
                     const LineImageSettings& settings, OutputFiles& files);

} // namespace cli
