#pragma once

#include "platform/graphics/Image.h"
#include "platform/graphics/RasterView.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TCanvas;

// The platform bitmap: a page to show or a drawing surface, holding one
// decoded image (Image.h). It reads no files: a page comes in decoded
// (Assign).
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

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
    std::unique_ptr<TCanvas> canvas_;
};
