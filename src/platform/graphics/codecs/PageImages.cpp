/*
 * Dispatches a page file by sniffed format. The constructor builds TiffPages or PdfPages at once
 * for multi-page formats, so their directories or document are checked at construction. Any other
 * format is decoded from the span only when Decode(0) is called. Count and Decode ask the TIFF
 * helper first, then the PDF one, else treat the file as one page. DecodePageImages decodes every
 * page in order and keeps a running pixel total.
 */
#include "platform/graphics/codecs/PageImages.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/Jpeg2000Decoder.h"
#include "platform/graphics/codecs/JpegDecoder.h"
#include "platform/graphics/codecs/PdfPages.h"
#include "platform/graphics/codecs/PngDecoder.h"
#include "platform/graphics/codecs/PnmDecoder.h"
#include "platform/graphics/codecs/TiffDecoder.h"
#include "platform/graphics/codecs/WebpDecoder.h"

#include <string>

PageImages::PageImages(std::span<const std::uint8_t> file, const DecodeOptions& options)
    : file_(file), format_(SniffImageFormat(file))
{
    if (format_ == ImageFormat::Unknown)
        ThrowInvalidImage(UnknownFormatReason(file));
    if (format_ == ImageFormat::Tiff)
        tiff_ = std::make_unique<TiffPages>(file, options.maxFilePixels);
    if (format_ == ImageFormat::Pdf)
        pdf_ = std::make_unique<PdfPages>(file, options.pdfDpi);
}

PageImages::~PageImages() = default;

int PageImages::Count() const { return tiff_ ? tiff_->Count() : pdf_ ? pdf_->Count() : 1; }

Image PageImages::Decode(int index)
{
    if (tiff_)
        return tiff_->Decode(index);
    if (pdf_)
        return pdf_->Decode(index);
    // Single-page formats accept only index 0; any other index throws before anything is decoded.
    if (index != 0)
        ThrowInvalidImage("no page " + std::to_string(index + 1));
    switch (format_) {
    case ImageFormat::Bmp: return DecodeBmp(file_);
    case ImageFormat::Png: return DecodePng(file_);
    case ImageFormat::Jpeg: return DecodeJpeg(file_);
    case ImageFormat::WebP: return DecodeWebp(file_);
    case ImageFormat::Pnm: return DecodePnm(file_);
    case ImageFormat::Jpeg2000: return DecodeJpeg2000(file_);
    // TIFF and PDF return earlier and Unknown is refused in the constructor, so only a sniffed
    // format with no decoder here lands on this case.
    default: ThrowInvalidImage("no decoder for this format");
    }
}

std::vector<Image> DecodePageImages(std::span<const std::uint8_t> file, const DecodeOptions& options)
{
    PageImages pages(file, options);
    std::vector<Image> all;
    std::int64_t pixels = 0;
    for (int i = 0; i < pages.Count(); ++i) {
        all.push_back(pages.Decode(i));
        // The product is taken in 64 bits so a large page cannot overflow int. The total is
        // checked after each page is decoded, so the page that passes MaxImagePixels has been
        // decoded before the throw, and nothing is returned.
        pixels += std::int64_t{all.back().width} * all.back().height;
        if (pixels > MaxImagePixels)
            throw PageTooLarge("the pages together pass " + std::to_string(MaxImagePixels) + " pixels");
    }
    return all;
}
