#pragma once

#include "scan/support/LineScore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace scanbench {

// Tesseract's line finder (layout analysis only, no recognition), for
// comparison.
class TesseractLines {
public:
    // `singleColumn`: page segmentation for one column of text; else
    // Tesseract's automatic layout analysis.
    explicit TesseractLines(bool singleColumn = false);
    ~TesseractLines();

    // The text lines of a grey page: each line's box, or on a sloping
    // baseline the parallelogram within that box whose top and bottom follow
    // the baseline's slope.
    std::vector<scantest::Outline> Find(const scan::GreyView& page);

    // Only the layout analysis, for timing.
    void Analyse(const scan::GreyView& page);
    // The same on a page of `bytesPerPixel` bytes a pixel (1 grey, 3 R, G,
    // B), rows without padding.
    void Analyse(const std::uint8_t* pixels, int width, int height, int bytesPerPixel);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

} // namespace scanbench
