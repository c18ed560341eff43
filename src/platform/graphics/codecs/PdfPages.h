#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <span>

// The pages of a PDF file, rendered one at a time with poppler at a chosen
// resolution (white paper, anti-aliased), each as Grey8 where every pixel is
// grey, else Rgb32, stating that resolution. A scanned page (PdfPageScans.h)
// is its image at the image's own size and resolution instead: taken as
// stored, or rendered at that resolution where the image is masked. A page
// is checked against the size limits before it is rendered or taken. poppler's messages
// are kept from stderr: the first is the reason of a failure.
class PdfPages {
public:
    // Opens the file, which must outlive this object. Throws Exception
    // ("Bitmap image is not valid") when it is not a readable PDF (a broken
    // cross-reference table poppler cannot rebuild), is locked by a
    // password, or has no pages or more than MaxPdfPages.
    PdfPages(std::span<const std::uint8_t> file, double dpi);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    int Count() const;

    // Page `index` (0-based, < Count()). Throws Exception("Bitmap image is
    // not valid") or Exception(PageTooLargeMessage()) for that page alone.
    Image Decode(int index);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The most pages a PDF may have, as for TIFF.
inline constexpr int MaxPdfPages = 10000;
