/*
 * Builds BMP files byte by byte from a BmpEncoding, for pages and for test fixtures. EncodeBmp
 * encodes the pixel data first, so that its size is known to the file and info headers. The pixel
 * data comes from EncodePixelData, which uses PackRow or EncodeRleRow per row unless raw pixelData
 * is given. EncodeBmp then writes the 14-byte file header, the info header (WriteInfoHeader), any
 * separate masks, the palette and the data. ByteSink gathers every value little-endian.
 */
#include "platform/graphics/encoders/BmpWriter.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/BmpHeader.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// U8 keeps only the low 8 bits of its argument, and U16 and U32 build on it low byte first.
class ByteSink {
public:
    void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    // Pads with zeros up to an absolute size and never shrinks; it is used for row padding and for
    // header tails.
    void ZerosUpTo(std::size_t size)
    {
        if (bytes.size() < size)
            bytes.resize(size, 0);
    }
    std::vector<std::uint8_t> bytes;
};

// Packs one row of values, most significant bits first for indexed depths,
// little-endian for direct ones, padded to four bytes.
void PackRow(ByteSink& out, std::span<const std::uint32_t> row, int bitsPerPixel)
{
    const std::size_t start = out.bytes.size();
    if (bitsPerPixel < 8) {
        // For 4 bits a pixel, perByte is 2, and pixel k is shifted by 4 then 0, so the first pixel
        // takes the high nibble. Slots past the row's end are packed as 0.
        const int perByte = 8 / bitsPerPixel;
        const std::uint32_t mask = (1u << bitsPerPixel) - 1;
        for (std::size_t i = 0; i < row.size(); i += static_cast<std::size_t>(perByte)) {
            std::uint32_t byte = 0;
            for (int k = 0; k < perByte; ++k) {
                const std::size_t x = i + static_cast<std::size_t>(k);
                const std::uint32_t v = x < row.size() ? row[x] & mask : 0;
                byte |= v << (8 - bitsPerPixel * (k + 1));
            }
            out.U8(byte);
        }
    } else {
        for (const std::uint32_t v : row) {
            switch (bitsPerPixel) {
            case 8: out.U8(v); break;
            case 16: out.U16(v); break;
            // A 0xRRGGBB value is written low byte first, giving B, G, R on disk.
            case 24: out.U8(v); out.U8(v >> 8); out.U8(v >> 16); break;
            default: out.U32(v); break;
            }
        }
    }
    out.ZerosUpTo(start + bmp::RowStride(static_cast<int>(row.size()), bitsPerPixel));
}

// One row of RLE8 or RLE4: runs of equal indices in encoded mode, stretches
// of three or more differing indices in absolute mode.
void EncodeRleRow(ByteSink& out, std::span<const std::uint32_t> row, int bitsPerPixel)
{
    const std::size_t n = row.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs stop at 255 because the count is stored in one byte.
        std::size_t run = 1;
        while (i + run < n && run < 255 && row[i + run] == row[i])
            ++run;
        std::size_t literal = 0;
        if (run == 1) {
            // A literal is only sought when there is no run. It counts indices that differ from
            // their successor and stops before any index that starts a run; the row's last index
            // always joins it.
            while (i + literal < n && literal < 255 &&
                   (i + literal + 1 >= n || row[i + literal] != row[i + literal + 1]))
                ++literal;
        }
        // Absolute mode needs at least 3 indices because a 0 byte followed by 0, 1 or 2 is an
        // escape (end of line, end of bitmap, delta). Shorter stretches are written as runs of 1.
        if (literal >= 3) {
            out.U8(0);
            out.U8(static_cast<std::uint32_t>(literal));
            const std::size_t start = out.bytes.size();
            if (bitsPerPixel == 8) {
                for (std::size_t k = 0; k < literal; ++k)
                    out.U8(row[i + k]);
            } else {
                // RLE4 packs two indices a byte, high nibble first; an odd count leaves the last
                // low nibble 0.
                for (std::size_t k = 0; k < literal; k += 2) {
                    const std::uint32_t lo = k + 1 < literal ? row[i + k + 1] & 15 : 0;
                    out.U8((row[i + k] & 15) << 4 | lo);
                }
            }
            // Absolute data is padded to an even number of bytes.
            if ((out.bytes.size() - start) % 2 != 0)
                out.U8(0);
            i += literal;
        } else {
            // An RLE4 run alternates the byte's two nibbles, so repeating the index in both draws
            // one colour: index 5 becomes 0x55.
            const std::uint32_t v = bitsPerPixel == 8 ? row[i] & 255 : (row[i] & 15) * 0x11;
            out.U8(static_cast<std::uint32_t>(run));
            out.U8(v);
            i += run;
        }
    }
}

std::vector<std::uint8_t> EncodePixelData(const BmpEncoding& image)
{
    // Given pixelData is returned without being checked against the dimensions.
    if (!image.pixelData.empty())
        return image.pixelData;
    const auto w = static_cast<std::size_t>(std::max(image.width, 0));
    const auto h = static_cast<std::size_t>(std::max(image.height, 0));
    if (image.values.size() != w * h)
        throw Exception(ErrorKind::BadArgument, "BMP writer: " + std::to_string(image.values.size()) +
                        " values for " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    const std::span<const std::uint32_t> values(image.values);
    const bool rle = image.compression == BmpCompression::Rle8 || image.compression == BmpCompression::Rle4;
    ByteSink out;
    for (std::size_t k = 0; k < h; ++k) {
        // Without topDown, the bottom row is written first: for h = 3, k = 0 writes y = 2.
        const std::size_t y = image.topDown ? k : h - 1 - k;
        const auto row = values.subspan(y * w, w);
        if (rle) {
            EncodeRleRow(out, row, image.bitsPerPixel);
            out.U8(0);
            out.U8(k + 1 == h ? 1 : 0); // end of bitmap after the last row, else end of line
        } else {
            PackRow(out, row, image.bitsPerPixel);
        }
    }
    // An empty RLE image still gets its end-of-bitmap escape.
    if (rle && h == 0) {
        out.U8(0);
        out.U8(1);
    }
    return std::move(out.bytes);
}

bool HasMaskFields(std::uint32_t headerSize)
{
    // The 64-byte OS/2 header is larger than V2 but has no mask fields at that place.
    return headerSize >= bmp_header::V2 && headerSize != bmp_header::Os2v2;
}

void WriteInfoHeader(ByteSink& out, const BmpEncoding& image, std::size_t dataSize)
{
    const std::size_t start = out.bytes.size();
    out.U32(image.headerSize);
    if (image.headerSize == bmp_header::Core) {
        out.U16(static_cast<std::uint32_t>(image.width));
        out.U16(static_cast<std::uint32_t>(image.height));
        out.U16(1);
        out.U16(static_cast<std::uint32_t>(image.bitsPerPixel));
        return;
    }
    out.U32(static_cast<std::uint32_t>(image.width));
    // A negative height marks top-down rows.
    out.U32(static_cast<std::uint32_t>(image.topDown ? -image.height : image.height));
    out.U16(1);
    out.U16(static_cast<std::uint32_t>(image.bitsPerPixel));
    if (image.headerSize == bmp_header::Os2v2Short)
        return;
    out.U32(static_cast<std::uint32_t>(image.compression));
    out.U32(static_cast<std::uint32_t>(dataSize));
    out.U32(2835); // 72 dots per inch
    out.U32(2835);
    // A count of 0 tells readers to assume the full palette for the depth.
    out.U32(image.writeColorsUsed ? static_cast<std::uint32_t>(image.palette.size()) : 0);
    out.U32(0);
    if (HasMaskFields(image.headerSize)) {
        out.U32(image.masks[0]);
        out.U32(image.masks[1]);
        out.U32(image.masks[2]);
        if (image.headerSize >= bmp_header::V3)
            out.U32(image.masks[3]);
        if (image.headerSize >= bmp_header::V4)
            out.U32(0x73524742); // colour space 'sRGB'
    }
    // Fields not written, such as the rest of a V4 or V5 header, are zero-filled up to headerSize.
    out.ZerosUpTo(start + image.headerSize);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpEncoding& image)
{
    const std::vector<std::uint8_t> data = EncodePixelData(image);
    const bool core = image.headerSize == bmp_header::Core;
    std::size_t maskBytes = 0;
    // A 40-byte header has no room for masks, so they follow it: three masks (12 bytes), or four
    // (16 bytes) when alpha is included.
    if (image.headerSize == bmp_header::Info && image.compression == BmpCompression::BitFields)
        maskBytes = 12;
    if (image.headerSize == bmp_header::Info && image.compression == BmpCompression::AlphaBitFields)
        maskBytes = 16;
    // Core palette entries are B, G, R; the others add a zero byte.
    const std::size_t paletteBytes = image.palette.size() * (core ? 3 : 4);
    const std::size_t offset = 14 + image.headerSize + maskBytes + paletteBytes;

    ByteSink out;
    out.U8('B');
    out.U8('M');
    // The file size, a reserved 0, then the offset of the pixel data.
    out.U32(static_cast<std::uint32_t>(offset + data.size()));
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(offset));
    WriteInfoHeader(out, image, data.size());
    for (std::size_t k = 0; k < maskBytes / 4; ++k)
        out.U32(image.masks[k]);
    for (const std::uint32_t rgb : image.palette) {
        out.U8(rgb);
        out.U8(rgb >> 8);
        out.U8(rgb >> 16);
        if (!core)
            out.U8(0);
    }
    out.bytes.insert(out.bytes.end(), data.begin(), data.end());
    return std::move(out.bytes);
}

// The other fields keep their defaults: 40-byte header, no compression, bottom-up rows, and the
// colour count set to the palette size.
std::vector<std::uint8_t> EncodeIndexed8Bmp(int width, int height,
                                            std::span<const std::uint32_t> paletteRgb,
                                            std::span<const std::uint8_t> indicesTopRowFirst)
{
    BmpEncoding image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = 8;
    image.palette.assign(paletteRgb.begin(), paletteRgb.end());
    image.values.assign(indicesTopRowFirst.begin(), indicesTopRowFirst.end());
    return EncodeBmp(image);
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The deleter closes the file on every path, including a throw.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw Exception(ErrorKind::CannotWrite, "Cannot create file " + path);
    // An empty span is never passed to fwrite; the fflush makes buffered write failures show up
    // here.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!written || std::fflush(file.get()) != 0)
        throw Exception(ErrorKind::CannotWrite, "Cannot write file " + path);
}

std::vector<std::uint32_t> GreyScalePalette()
{
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < palette.size(); ++i)
        palette[i] = i << 16 | i << 8 | i;
    return palette;
}
