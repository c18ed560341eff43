#pragma once

#include "platform/graphics/Colors.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A decoded raster image, rows top first. Every pixel has a colour for
// display and one byte for row access: for an 8-bit image the palette index
// as stored, for any other depth 255 where the pixel is white and 0 elsewhere.
// The colours of an 8-bit image may be left to be looked up when first
// needed: then `pixels` is empty and `palette` gives the colour of each
// row-access byte.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> scan;     // width * height bytes
    std::vector<std::uint32_t> pixels;  // width * height, 0xFFRRGGBB
    std::vector<std::uint32_t> palette; // 256 colours while `pixels` is empty
};

class TCanvas;

// The platform bitmap: a loaded page or a drawing surface.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Replaces the image with the BMP file's. Throws Exception with
    // "Cannot open file <name>" or "Bitmap image is not valid"; after a
    // failure the bitmap is empty.
    void LoadFromFile(const std::string& fileName);

    // Makes a white drawing surface of the given size (one byte of 255 per
    // pixel for row access).
    void SetSize(int width, int height);

    void Assign(DecodedImage image);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    bool Empty() const { return image_.width == 0 || image_.height == 0; }

    // Row access: Width() bytes of row `row`, row 0 at the top. Throws
    // Exception with "Scan line index out of range" unless 0 <= row < Height().
    std::span<const std::uint8_t> ScanLine(int row) const;

    // The colour plane, row-major from the top, read for display and written
    // by the canvas. A loaded page's colours are made on first use, so that
    // analysing a page never pays for them (the first call writes, so one
    // bitmap is not shared between threads).
    std::span<const std::uint32_t> Pixels() const;
    std::span<std::uint32_t> Pixels();

    // The canvas that draws on the colour plane, made on first use.
    TCanvas& Canvas();

private:
    mutable DecodedImage image_;
    std::unique_ptr<TCanvas> canvas_;
};
