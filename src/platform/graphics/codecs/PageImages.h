#pragma once

// The one entry for reading a page file of any format the system knows:
// BMP, PNG, TIFF, JPEG, WebP, PNM, JPEG 2000, PDF, told apart by content,
// not by name.

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/ImageFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class PdfPages;
class TiffPages;

// How pages that are drawn rather than stored are made.
struct DecodeOptions {
    double pdfDpi = 300; // the resolution PDF pages are rendered at
    // The most pixels the pages of one multi-page file may hold together
    // (TiffPages says how).
    std::int64_t maxFilePixels = DefaultMaxFilePixels;
};

// The pages of one file, decoded one at a time: a multi-page TIFF or a PDF
// holds one page in memory, not all. Every other format has one page.
class PageImages {
public:
    // Sniffs the format; the file must outlive this object. Throws
    // Exception("Bitmap image is not valid") for an unknown format or a TIFF
    // whose directories cannot be read.
    explicit PageImages(std::span<const std::uint8_t> file, const DecodeOptions& options = {});
    ~PageImages();
    PageImages(const PageImages&) = delete;
    PageImages& operator=(const PageImages&) = delete;

    ImageFormat Format() const { return format_; }
    int Count() const;

    // Page `index` (0-based, < Count()). Throws Exception("Bitmap image is
    // not valid") or Exception(PageTooLargeMessage()) for that page alone.
    Image Decode(int index);

private:
    std::span<const std::uint8_t> file_;
    ImageFormat format_;
    std::unique_ptr<TiffPages> tiff_;
    std::unique_ptr<PdfPages> pdf_;
};

// Every page of a file at once. Throws as PageImages does, for the first page
// that fails, and Exception(PageTooLargeMessage()) when the pages together
// pass MaxImagePixels: for long files, read page by page with PageImages.
std::vector<Image> DecodePageImages(std::span<const std::uint8_t> file, const DecodeOptions& options = {});
