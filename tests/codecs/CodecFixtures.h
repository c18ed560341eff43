#pragma once

// Small page files made with the codec libraries' own encoders, for the
// tests and the fuzzer's seeds. No test framework here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Samples row by row, `channels` a pixel, each of `bits` bits (1..16).
struct Raster {
    int width = 0;
    int height = 0;
    int channels = 1;
    int bits = 8;
    std::vector<std::uint16_t> samples;

    std::uint16_t At(int x, int y, int c = 0) const
    {
        return samples[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                           static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(c)];
    }
};

// A raster whose every sample differs from its neighbours: a small
// asymmetric pattern over the whole range of `bits`.
Raster Pattern(int width, int height, int channels, int bits);

struct PngOptions {
    int colourType = 0;                 // PNG_COLOR_TYPE_*
    std::vector<std::uint32_t> palette; // 0xRRGGBB, palette type only
    std::vector<std::uint8_t> alphas;   // tRNS of a palette
    int transparentGrey = -1;           // tRNS of a grey page
    bool interlaced = false;
    std::uint32_t xPerMetre = 0;        // pHYs in pixels per metre, written when above 0
    std::uint32_t yPerMetre = 0;
};
Bytes EncodePng(const Raster& raster, const PngOptions& options);
inline PngOptions PngType(int colourType)
{
    PngOptions o;
    o.colourType = colourType;
    return o;
}

struct TiffPage {
    Raster raster;
    int photometric = 1;            // PHOTOMETRIC_*
    int compression = 1;            // COMPRESSION_*
    std::vector<std::uint16_t> map; // colour map: red, green, blue, 2^bits each
    bool alpha = false;             // last channel is unassociated alpha
    bool tiled = false;
    bool separatePlanes = false;
    int rowsPerStrip = 3;
    bool lsbFirst = false;          // FillOrder 2
    bool group3TwoDimensional = false;
    float xResolution = 0;          // X/YResolution, written when above 0
    float yResolution = 0;
    int resolutionUnit = 2;         // RESUNIT_*
};
Bytes EncodeTiff(const std::vector<TiffPage>& pages, bool bigEndian = false);
inline TiffPage MakeTiffPage(Raster raster, int photometric, int compression)
{
    TiffPage page;
    page.raster = std::move(raster);
    page.photometric = photometric;
    page.compression = compression;
    return page;
}

// Grey (channels 1) or RGB (channels 3) 8-bit raster; colour without
// chroma subsampling. CMYK for channels 4.
Bytes EncodeJpeg(const Raster& raster, int quality = 100);

// One entry of an Exif IFD0, of count 1: a SHORT (type 3) or LONG (4)
// value, or a RATIONAL (5) value / denominator.
struct ExifEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 3;
    std::uint32_t value = 0;
    std::uint32_t denominator = 1;
};

// The JPEG with an APP1 Exif segment holding `entries` in IFD0, put after SOI.
Bytes WithExif(const Bytes& jpeg, const std::vector<ExifEntry>& entries, bool bigEndian);

// The JPEG with an APP1 Exif segment holding `orientation`, put after SOI.
Bytes WithExifOrientation(const Bytes& jpeg, int orientation, bool bigEndian);

// RGB or RGBA 8-bit raster, lossless or lossy.
Bytes EncodeWebp(const Raster& raster, bool lossless);

// The raster as PNM of the given kind (1..6) and maxval (ignored for PBM,
// where a sample of 0 is black).
Bytes EncodePnm(const Raster& raster, int kind, int maxval);

// A grey (1), grey + alpha (2), RGB (3) or RGBA (4) raster of 1..16 bits as
// a JP2 file (`jp2`) or a raw J2K codestream, losslessly.
Bytes EncodeJpeg2000(const Raster& raster, bool jp2 = true);

// The JP2 file with a resolution box (res) in its header box: a capture
// (resc) or default display (resd) box of vertical then horizontal grid
// points per metre, each numerator / denominator x 10^exponent.
struct Jp2Resolution {
    char type[5] = "resc";
    std::uint16_t yNumerator = 0, yDenominator = 1, xNumerator = 0, xDenominator = 1;
    std::int8_t yExponent = 0, xExponent = 0;
};
Bytes WithJp2Resolution(const Bytes& jp2, const std::vector<Jp2Resolution>& boxes);

// A PDF page: its media box in points, content stream and /Rotate.
struct PdfPage {
    double width = 72;
    double height = 72;
    std::string content;
    int rotate = 0;
};
// An image XObject's body of `width` x `height` grey pixels, 8 bits,
// uncompressed: `pixels` (rows top first), or where empty each
// PdfImagePixel; `extra` goes into its dictionary.
std::string PdfGreyImage(int width, int height, const std::string& extra = {}, std::string pixels = {});
std::uint8_t PdfImagePixel(int x, int y);
// A complete PDF of those pages with a correct cross-reference table;
// `trailerExtra` is added to the trailer dictionary (an /Encrypt reference),
// `objectsExtra` are further objects numbered from 1000 on, `resources` the
// /Resources dictionary of every page (none where empty).
Bytes MakePdf(const std::vector<PdfPage>& pages, const std::string& trailerExtra = {},
              const std::vector<std::string>& objectsExtra = {}, const std::string& resources = {});

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);

} // namespace fixtures

namespace fixtures {

// Small valid files of each format whose header then declares a page of
// width x height (the pixel data stays that of a tiny page). TIFF sides are
// stored as LONG, JPEG sides must fit 16 bits.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height);
Bytes TiffDeclaring(std::uint32_t width, std::uint32_t height);
Bytes JpegDeclaring(std::uint16_t width, std::uint16_t height);

// A classic little-endian TIFF of grey pages of the given sides (width,
// height), uncompressed samples of `bits` in `sampleFormat` (SampleFormat
// tag), every directory pointing at one shared strip of white of the first
// page's size (at most 64 KiB): many pages in few bytes.
Bytes SharedStripTiff(const std::vector<std::array<std::uint32_t, 2>>& sides, std::uint32_t bits = 8,
                      std::uint32_t sampleFormat = 1);

} // namespace fixtures
