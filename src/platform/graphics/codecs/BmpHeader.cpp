#include "platform/graphics/codecs/BmpHeader.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"

#include <algorithm>
#include <string>

namespace bmp {
namespace {

constexpr std::size_t FileHeaderSize = 14;

// Header sizes: 12 is the core header (16-bit dimensions, 3-byte palette
// entries); 16 and 64 are OS/2 2.x, the only OS/2 2.x sizes that no other
// header shares; 40, 52, 56, 108 and 124 are the info header and its
// successors with masks, colour space and profile fields.
constexpr std::uint32_t CoreSize = 12;
constexpr std::uint32_t Os2ShortSize = 16;
constexpr std::uint32_t InfoSize = 40;
constexpr std::uint32_t V2Size = 52;
constexpr std::uint32_t Os2Size = 64;

bool KnownHeaderSize(std::uint32_t size)
{
    switch (size) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

enum Compression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3, // Huffman 1D in an OS/2 header
    AlphaBitFields = 6,
};

// Little-endian reads, each checked against the end of the file.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t U16(std::size_t at) const
    {
        Need(at, 2);
        return static_cast<std::uint32_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const
    {
        Need(at, 4);
        return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    void Need(std::size_t at, std::size_t count) const
    {
        if (at > bytes_.size() || count > bytes_.size() - at)
            RejectBitmap("the file ends at byte " + std::to_string(bytes_.size()) + ", inside the header or palette (" +
                         std::to_string(at + count) + " bytes needed)");
    }

private:
    std::span<const std::uint8_t> bytes_;
};

bool SupportedDepth(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::array<std::uint32_t, 3> DefaultMasks(int bitsPerPixel)
{
    if (bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Chooses the pixel layout from the compression and the depth.
PixelLayout LayoutOf(std::uint32_t compression, int bits, std::uint32_t headerSize, bool topDown)
{
    const bool os2 = headerSize == Os2ShortSize || headerSize == Os2Size;
    switch (compression) {
    case Rgb:
        return bits <= 8 ? PixelLayout::Indexed : PixelLayout::Direct;
    case Rle8:
        if (bits == 8 && !topDown) // run-length data is always stored bottom-up
            return PixelLayout::Rle8;
        break;
    case Rle4:
        if (bits == 4 && !topDown)
            return PixelLayout::Rle4;
        break;
    case BitFields:
    case AlphaBitFields:
        if (!os2 && (bits == 16 || bits == 32))
            return PixelLayout::Direct;
        break;
    default:
        break;
    }
    RejectBitmap("compression " + std::to_string(compression) + " with " + std::to_string(bits) + " bits per pixel" +
                 (topDown ? ", top-down" : "") + " in a " + std::to_string(headerSize) + "-byte header");
}


std::string Text(std::int64_t value) { return std::to_string(value); }

// The most bytes a run-length stream of a page can usefully hold: two a
// pixel (a run of one, or an absolute run), an end of line a row, an end of
// bitmap, and slack for padding.
std::size_t RunLengthBound(int width, int height)
{
    return 2 * (static_cast<std::size_t>(width) + 2) * static_cast<std::size_t>(height) + 1024;
}

} // namespace

void RejectBitmap(std::string reason)
{
    throw InvalidImage(std::move(reason));
}

std::size_t RowStride(int width, int bitsPerPixel)
{
    const auto bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

Header ReadHeader(ByteSource& source)
{
    // The headers, the masks that may follow a 40-byte header, and the
    // largest palette: all that lies before the pixel data.
    constexpr std::size_t LongestHead = FileHeaderSize + 124 + 16 + 256 * 4;
    std::span<const std::uint8_t> file = source.Head(FileHeaderSize + 4);
    Reader in(file);
    in.Need(0, FileHeaderSize + 4);
    if (file[0] != 'B' || file[1] != 'M')
        RejectBitmap("the signature is not \"BM\"");
    const std::size_t offset = in.U32(10);
    const std::uint32_t headerSize = in.U32(FileHeaderSize);
    if (!KnownHeaderSize(headerSize))
        RejectBitmap("header size " + Text(headerSize) + " is none of 12, 16, 40, 52, 56, 64, 108, 124");
    file = source.Head(std::max(FileHeaderSize + headerSize, std::min(offset, LongestHead)));
    in = Reader(file);
    in.Need(FileHeaderSize, headerSize);

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t compression = Rgb;
    std::uint32_t colorsUsed = 0;
    Header h;
    if (headerSize == CoreSize) {
        width = in.U16(18);
        height = in.U16(20);
        planes = in.U16(22);
        h.bitsPerPixel = static_cast<int>(in.U16(24));
    } else {
        width = in.I32(18);
        height = in.I32(22);
        planes = in.U16(26);
        h.bitsPerPixel = static_cast<int>(in.U16(28));
        if (headerSize >= InfoSize) {
            compression = in.U32(30);
            h.xPelsPerMetre = in.I32(38);
            h.yPelsPerMetre = in.I32(42);
            colorsUsed = in.U32(46);
        }
    }
    if (height == INT32_MIN)
        RejectBitmap("height -2147483648 has no top-down counterpart");
    h.topDown = height < 0;
    height = h.topDown ? -height : height;
    if (planes != 1)
        RejectBitmap("planes " + Text(planes) + ", not 1");
    if (!SupportedDepth(h.bitsPerPixel))
        RejectBitmap("bits per pixel " + Text(h.bitsPerPixel) + " is none of 1, 2, 4, 8, 16, 24, 32");
    if (width <= 0 || height <= 0)
        RejectBitmap("width " + Text(width) + ", height " + Text(height) + (h.topDown ? " (top-down)" : ""));
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw PageTooLarge("width " + Text(width) + " x height " + Text(height));
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.layout = LayoutOf(compression, h.bitsPerPixel, headerSize, h.topDown);

    std::size_t paletteStart = FileHeaderSize + headerSize;
    h.masks = DefaultMasks(h.bitsPerPixel);
    if (compression == BitFields || compression == AlphaBitFields) {
        // The masks follow a 40-byte header (a fourth, alpha, with
        // AlphaBitFields) and sit inside every larger one at the same place.
        const std::size_t at = FileHeaderSize + InfoSize;
        h.masks = {in.U32(at), in.U32(at + 4), in.U32(at + 8)};
        if (headerSize == InfoSize)
            paletteStart += compression == AlphaBitFields ? 16 : 12;
        else if (headerSize < V2Size)
            RejectBitmap("bit fields in a " + Text(headerSize) + "-byte header");
    }
    if (offset < paletteStart)
        RejectBitmap("data offset " + Text(static_cast<std::int64_t>(offset)) + " lies inside the headers, which end at " +
                     Text(static_cast<std::int64_t>(paletteStart)));
    h.dataOffset = offset;

    if (h.bitsPerPixel <= 8) {
        // The palette lies between the headers and the pixel data. A count
        // of 0, and every core header, mean a full palette; a file may still
        // hold fewer entries, which the data offset shows.
        const std::size_t entrySize = headerSize == CoreSize ? 3 : 4;
        const std::size_t full = std::size_t{1} << h.bitsPerPixel;
        std::size_t count = colorsUsed == 0 ? full : std::min<std::size_t>(colorsUsed, full);
        count = std::min(count, (offset - paletteStart) / entrySize);
        in.Need(paletteStart, count * entrySize);
        h.palette.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* entry = file.data() + paletteStart + i * entrySize;
            h.palette[i] = 0xFF000000u | static_cast<std::uint32_t>(entry[2]) << 16 |
                           static_cast<std::uint32_t>(entry[1]) << 8 | entry[0];
        }
    }

    if (h.layout == PixelLayout::Indexed || h.layout == PixelLayout::Direct) {
        const std::size_t stride = RowStride(h.width, h.bitsPerPixel);
        const std::size_t lastRowBytes =
            (static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bitsPerPixel) + 7) / 8;
        h.dataSize = stride * static_cast<std::size_t>(h.height);
        h.dataNeeded = stride * static_cast<std::size_t>(h.height - 1) + lastRowBytes;
    } else {
        h.dataSize = RunLengthBound(h.width, h.height);
    }
    return h;
}

} // namespace bmp
