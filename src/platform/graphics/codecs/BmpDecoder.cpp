/*
 * Decodes a BMP file into an Image. It reads the header first, then fetches the pixel data once.
 * 8-bit indexed data is scattered straight into the image's rows. Other layouts get the data span
 * from ByteSource::Data, check its size, reshape the image with Shape, and unpack it per layout.
 * Indexed images keep one index byte per pixel. Every other bit depth becomes Rgb32.
 */
#include "platform/graphics/codecs/BmpDecoder.h"

#include "platform/graphics/codecs/BmpChannelMasks.h"
#include "platform/graphics/codecs/BmpHeader.h"
#include "platform/graphics/codecs/BmpRle.h"
#include "platform/graphics/Resolution.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using bmp::Header;

PixelFormat FormatOf(const Header& h)
{
    switch (h.bitsPerPixel) {
    case 1: return PixelFormat::Indexed1;
    case 2: return PixelFormat::Indexed2;
    case 4: return PixelFormat::Indexed4;
    case 8: return PixelFormat::Indexed8;
    // 16-, 24- and 32-bit files are all converted to Rgb32.
    default: return PixelFormat::Rgb32;
    }
}

// Gives the image the header's format and size, reusing its buffers: no
// byte is written here that decoding writes again.
void Shape(Image& image, const Header& h)
{
    image.format = FormatOf(h);
    image.width = h.width;
    image.height = h.height;
    image.stride = static_cast<std::size_t>(h.width) * BytesPerPixel(image.format);
    image.bytes.resize(image.stride * static_cast<std::size_t>(h.height));
    image.skipped.clear();
    image.palette.clear();
    // DotsPerInch maps pixels per metre back to the likely DPI: 2835 gives 72. A zero or negative
    // value leaves the resolution at 0.
    SetResolution(image, DotsPerInch(h.xPelsPerMetre, InchesPerMetre), DotsPerInch(h.yPelsPerMetre, InchesPerMetre));
    if (IsIndexed(image.format)) {
        // The palette always has 2^bits entries, preset to opaque black. Header entries fill it
        // from the start, and any beyond 2^bits are dropped. For example, 4 bits give 16 entries.
        image.palette.assign(std::size_t{1} << h.bitsPerPixel, 0xFF000000u);
        std::copy_n(h.palette.begin(), std::min(h.palette.size(), image.palette.size()), image.palette.begin());
    }
}

std::uint8_t* RowOf(Image& image, std::size_t y) { return image.bytes.data() + y * image.stride; }

// The stored rows of uncompressed data, in file order, each with the image
// row it becomes.
template <typename PerRow>
void ForEachStoredRow(std::span<const std::uint8_t> data, const Header& h, Image& image, PerRow perRow)
{
    // The file's row stride includes its padding and differs from the image's stride.
    const std::size_t stride = bmp::RowStride(h.width, h.bitsPerPixel);
    const auto height = static_cast<std::size_t>(h.height);
    for (std::size_t k = 0; k < height; ++k) {
        // Bottom-up files store the last image row first. With height 3, stored rows 0, 1, 2
        // become image rows 2, 1, 0.
        const std::size_t y = h.topDown ? k : height - 1 - k;
        perRow(data.data() + k * stride, RowOf(image, y));
    }
}

// Unpacks 1, 2 or 4-bit indices, most significant bits first.
template <int Bits>
void UnpackIndicesOf(const std::uint8_t* src, std::uint8_t* out, std::size_t count)
{
    constexpr std::size_t perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    for (std::size_t x = 0; x < count; ++x) {
        // Pixels are read from the high bits down. With 2 bits, x = 0 shifts by 6 and x = 3 shifts
        // by 0.
        const auto shift = static_cast<unsigned>(8 - Bits * static_cast<int>(x % perByte + 1));
        out[x] = static_cast<std::uint8_t>((src[x / perByte] >> shift) & mask);
    }
}

void DecodeIndexed(std::span<const std::uint8_t> data, const Header& h, Image& image)
{
    const auto width = static_cast<std::size_t>(h.width);
    ForEachStoredRow(data, h, image, [&](const std::uint8_t* src, std::uint8_t* row) {
        switch (h.bitsPerPixel) {
        case 1: UnpackIndicesOf<1>(src, row, width); break;
        case 2: UnpackIndicesOf<2>(src, row, width); break;
        case 4: UnpackIndicesOf<4>(src, row, width); break;
        }
    });
}

void DecodeRunLength(std::span<const std::uint8_t> data, const Header& h, Image& image)
{
    // One flag per image byte. The flags are dropped when none is set, so an image with no gaps
    // carries an empty `skipped`, which CheckImage accepts.
    image.skipped.resize(image.bytes.size());
    bmp::DecodeRle(data, h.bitsPerPixel, h.width, h.height, image.bytes, image.skipped);
    if (std::none_of(image.skipped.begin(), image.skipped.end(), [](std::uint8_t s) { return s != 0; }))
        image.skipped.clear();
}

void Store(std::uint8_t* row, std::size_t x, std::uint32_t pixel) { std::memcpy(row + 4 * x, &pixel, 4); }

bool StandardMasks(const Header& h)
{
    // With these masks a 32-bit pixel is plain blue, green, red bytes and takes the fast DecodeBgr
    // path.
    return h.masks[0] == 0xFF0000 && h.masks[1] == 0x00FF00 && h.masks[2] == 0x0000FF;
}

// Blue, green, red bytes in that order, Step bytes a pixel: 24 bits, or 32
// with the standard masks (the fourth byte is ignored).
template <std::size_t Step>
void DecodeBgr(std::span<const std::uint8_t> data, const Header& h, Image& image)
{
    const auto width = static_cast<std::size_t>(h.width);
    ForEachStoredRow(data, h, image, [width](const std::uint8_t* src, std::uint8_t* row) {
        for (std::size_t x = 0; x < width; ++x, src += Step)
            Store(row, x, 0xFF000000u | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0]);
    });
}

void DecodeDirect(std::span<const std::uint8_t> data, const Header& h, Image& image)
{
    if (h.bitsPerPixel == 24)
        return DecodeBgr<3>(data, h, image);
    if (h.bitsPerPixel == 32 && StandardMasks(h))
        return DecodeBgr<4>(data, h, image);
    // 16-bit pixels, and 32-bit pixels with other masks, go through ChannelMasks.
    const bmp::ChannelMasks masks(h.masks);
    const std::size_t bytesPerPixel = static_cast<std::size_t>(h.bitsPerPixel) / 8;
    const auto width = static_cast<std::size_t>(h.width);
    ForEachStoredRow(data, h, image, [&](const std::uint8_t* src, std::uint8_t* row) {
        for (std::size_t x = 0; x < width; ++x, src += bytesPerPixel) {
            // Pixel bytes are little-endian. A 16-bit pixel uses only the low two bytes.
            std::uint32_t value = std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8;
            if (bytesPerPixel == 4)
                value |= std::uint32_t{src[2]} << 16 | std::uint32_t{src[3]} << 24;
            Store(row, x, masks.Colour(value));
        }
    });
}

void CheckDataSize(std::size_t size, const Header& h)
{
    // `dataNeeded` is what the header says the rows require. A shorter span is rejected before any
    // pixel is unpacked.
    if (size < h.dataNeeded)
        bmp::RejectBitmap("the pixel data holds " + std::to_string(size) + " bytes of the " +
                          std::to_string(h.dataNeeded) + " that " + std::to_string(h.height) + " rows of " +
                          std::to_string(h.width) + " pixels at " + std::to_string(h.bitsPerPixel) +
                          " bits need");
}

[[noreturn]] void RejectOffset(const Header& h)
{
    bmp::RejectBitmap("data offset " + std::to_string(h.dataOffset) + " lies past the end of the file");
}

// 8-bit indices are the image's bytes as stored: each stored row is read
// straight into the image row it becomes, padding and all (the image takes
// the file's row stride), with no copy between.
void ReadIndices8(ByteSource& source, const Header& h, Image& image)
{
    Shape(image, h);
    // Shape's tight stride is replaced by the file's padded one, and the buffer is resized to
    // match.
    image.stride = bmp::RowStride(h.width, h.bitsPerPixel);
    image.bytes.resize(image.stride * static_cast<std::size_t>(h.height));
    // thread_local keeps the vector's capacity across decodes on the same thread, so it is not
    // reallocated for each file.
    thread_local std::vector<iovec> rows;
    rows.resize(static_cast<std::size_t>(h.height));
    const auto height = static_cast<std::size_t>(h.height);
    for (std::size_t k = 0; k < height; ++k)
        rows[k] = {RowOf(image, h.topDown ? k : height - 1 - k), image.stride};
    // The file may end in its last row's padding: those bytes are set.
    const std::size_t rowBytes = static_cast<std::size_t>(h.width);
    // rows[height - 1] is the last row in file order: image row 0 for a bottom-up file.
    std::fill_n(static_cast<std::uint8_t*>(rows[height - 1].iov_base) + rowBytes, image.stride - rowBytes, 0);
    // No value means the file ends before the data offset. A count is then checked against the
    // header's need, as on the other path.
    const std::optional<std::size_t> got = source.Scatter(h.dataOffset, rows);
    if (!got)
        RejectOffset(h);
    CheckDataSize(*got, h);
}

} // namespace

void DecodeBmp(ByteSource& source, Image& image)
{
    const Header h = bmp::ReadHeader(source);
    // Only 8-bit indexed data can be read without unpacking, since its stored bytes are the
    // image's bytes.
    if (h.layout == bmp::PixelLayout::Indexed && h.bitsPerPixel == 8)
        return ReadIndices8(source, h, image);
    // Data is asked once, after the header, as ByteSource requires. The returned span stays valid
    // only until the source is used again.
    const auto data = source.Data(h.dataOffset, h.dataSize);
    if (!data)
        RejectOffset(h);
    // The size check comes before Shape, so short data is rejected before the image is reshaped.
    CheckDataSize(data->size(), h);
    Shape(image, h);
    switch (h.layout) {
    case bmp::PixelLayout::Indexed: DecodeIndexed(*data, h, image); break;
    case bmp::PixelLayout::Rle8:
    case bmp::PixelLayout::Rle4: DecodeRunLength(*data, h, image); break;
    case bmp::PixelLayout::Direct: DecodeDirect(*data, h, image); break;
    }
}

Image DecodeBmp(std::span<const std::uint8_t> file)
{
    // A file already in memory is read through a MemorySource into a fresh Image.
    MemorySource source(file);
    Image image;
    DecodeBmp(source, image);
    return image;
}
