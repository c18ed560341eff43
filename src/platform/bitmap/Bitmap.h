#pragma once

#include "platform/graphics/Image.h"
#include "platform/graphics/RasterView.h"
#include "platform/graphics/codecs/PageFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TCanvas;

// The platform bitmap: a loaded page or a drawing surface, holding one
// decoded image (Image.h). Loading again reuses the image's buffers and the
// file's read buffer, so that one bitmap loading pages of one size
// allocates nothing page-sized after its first page.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Replaces the image with the page file's first page, read by the one
    // page-file reader (PageFile.h), throwing as it does; after a failure
    // the bitmap is empty.
    void LoadFromFile(const std::string& fileName);

    // A file's pages one at a time: OpenPages reads the file (throwing as
    // LoadFromFile for the file as a whole) and returns its page count;
    // LoadPage(i) then replaces the image with page i (0-based), throwing
    // as LoadFromFile for that page alone (the file's other pages still
    // load). A BMP has one page, decoded while it streams in LoadPage(0).
    int OpenPages(const std::string& fileName);
    void LoadPage(int index);

    // How the files opened from now on make the pages that are drawn rather
    // than stored (PDF: the resolution rendered at).
    void SetDecodeOptions(const DecodeOptions& options) { file_.SetDecodeOptions(options); }

    // Makes a white Rgb32 drawing surface of the given size.
    void SetSize(int width, int height);

    void Assign(Image image);

    // The decoded image, in its own format.
    const Image& Decoded() const { return image_; }

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    bool Empty() const { return image_.Empty(); }

    // The stored bytes of row `row`, row 0 at the top, in the image's format
    // (one byte a pixel for indexed images: the palette index as stored).
    // Throws Exception with "Scan line index out of range" unless
    // 0 <= row < Height().
    std::span<const std::uint8_t> ScanLine(int row) const;

    // The pixels to draw on. A bitmap that is not Rgb32 is converted to
    // Rgb32 first (its colours kept), so drawing on a loaded page turns it
    // into a colour picture.
    RasterView Surface();

    // The canvas that draws on Surface(), made on first use.
    TCanvas& Canvas();

private:
    Image image_;
    PageFile file_;
    std::unique_ptr<TCanvas> canvas_;
};
