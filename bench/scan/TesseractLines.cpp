/*
 * Wraps one Tesseract engine for its layout analysis alone, both for timing and for outlines of
 * text lines. The constructor loads English data and picks the segmentation mode once, and the
 * destructor ends the engine. Each call gives the engine a page and a resolution guessed from the
 * page's width, then runs the layout analysis. The Analyse overloads delete the returned iterator
 * at once. Find walks the iterator line by line and turns each line's box and baseline into a
 * four-corner outline.
 */
#include "TesseractLines.h"

#include <tesseract/baseapi.h>
#include <tesseract/pageiterator.h>

#include <cmath>
#include <stdexcept>

namespace scanbench {

TesseractLines::TesseractLines(bool singleColumn) : api_(std::make_unique<tesseract::TessBaseAPI>())
{
    if (api_->Init(nullptr, "eng") != 0)
        throw std::runtime_error("Tesseract has no English data");
    api_->SetPageSegMode(singleColumn ? tesseract::PSM_SINGLE_COLUMN : tesseract::PSM_AUTO);
}

TesseractLines::~TesseractLines() { api_->End(); }

namespace {

// The resolution told to Tesseract, from the page's width.
int GuessedResolution(int width) { return width > 2000 ? 300 : width > 1000 ? 150 : 100; }

} // namespace

void TesseractLines::Analyse(const scan::GreyView& page)
{
    // One byte a pixel, with rows the view's stride apart, so padded rows are handled.
    api_->SetImage(page.pixels, page.width, page.height, 1, static_cast<int>(page.stride));
    api_->SetSourceResolution(GuessedResolution(page.width));
    // Only the analysis's cost matters here, so the returned iterator is deleted unused.
    delete api_->AnalyseLayout();
}

void TesseractLines::Analyse(const std::uint8_t* pixels, int width, int height, int bytesPerPixel)
{
    // Rows are taken as unpadded: each row is width * bytesPerPixel bytes.
    api_->SetImage(pixels, width, height, bytesPerPixel, width * bytesPerPixel);
    api_->SetSourceResolution(GuessedResolution(width));
    delete api_->AnalyseLayout();
}

std::vector<scantest::Outline> TesseractLines::Find(const scan::GreyView& page)
{
    api_->SetImage(page.pixels, page.width, page.height, 1, static_cast<int>(page.stride));
    api_->SetSourceResolution(GuessedResolution(page.width));
    std::vector<scantest::Outline> quads;
    tesseract::PageIterator* it = api_->AnalyseLayout();
    // With no iterator, meaning no layout was found, the result is an empty list.
    if (!it)
        return quads;
    do {
        int l, t, r, b;
        // A continue inside this do-while still reaches the Next call in the condition, so a line
        // without a box is skipped rather than looped on.
        if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &l, &t, &r, &b))
            continue;
        int x1, y1, x2, y2;
        double slope = 0;
        // Without a baseline, or with a vertical one where x2 equals x1, the slope stays 0.
        if (it->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2) && x2 != x1)
            slope = double(y2 - y1) / double(x2 - x1);
        const double L = l, R = r, T = t, B = b; // BoundingBox's right and bottom are exclusive
        const double drop = slope * (R - L);
        // When the baseline drops by at least the box's height across its width, no parallelogram
        // fits. The box is then kept, with inclusive corners.
        if (std::abs(drop) >= B - T) {
            quads.push_back(scantest::BoxOutline(l, t, r - 1, b - 1));
            continue;
        }
        // Top edge touches the box's top, bottom edge its bottom, both along the baseline.
        const double topLeft = slope >= 0 ? T : T - drop;
        const double bottomLeft = slope >= 0 ? B - drop : B;
        quads.push_back({{{{L, topLeft}, {R, topLeft + drop}, {R, bottomLeft + drop}, {L, bottomLeft}}}});
    } while (it->Next(tesseract::RIL_TEXTLINE));
    delete it;
    return quads;
}

} // namespace scanbench
