/*
 * Decodes a PNG held in memory through libpng, which reads the span through OnRead, and catches
 * libpng errors with setjmp inside small functions that hold no objects with destructors.
 * CheckDeclaredSize vets the IHDR size and the data before libpng starts. ReadHeader then reads
 * the header, records the palette and pHYs, and sets the transforms that fix how many bytes a
 * pixel takes. DecodePngPixels picks the page format from that layout and fills the rows, and
 * DecodePng attaches the resolution last. Error text is copied into the Source and rethrown as an
 * invalid-image exception once control is back from the jump.
 */
#include "platform/graphics/codecs/PngDecoder.h"

#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/Resolution.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/LeastData.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// png_set_bgr with a trailing filler or alpha lays each colour pixel out as B, G, R, A bytes,
// which reads as the 32-bit value 0xAARRGGBB only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "Rgb32 is read from libpng as B, G, R, A bytes");

namespace {

// Ancillary chunks: at most this many, and none larger than this.
constexpr png_uint_32 MaxAncillaryChunks = 256;
// Both limits go to png_set_chunk_cache_max and png_set_chunk_malloc_max, so libpng caps how many
// ancillary chunks it keeps and how large each may be; 8u << 20 is 8 MiB.
constexpr png_alloc_size_t MaxChunkBytes = 8u << 20;

// The file being read and the text of the error that stopped it. Plain data
// only: a libpng error leaves by longjmp.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    // This is a fixed buffer rather than a std::string because OnError leaves by longjmp and no
    // destructor would run; snprintf cuts longer messages to 199 characters.
    char error[200];
};

void OnError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    // The jump lands at the setjmp in ReadHeader or ReadRows, which then return false, because a
    // libpng error handler must not return to libpng.
    png_longjmp(png, 1);
}

// Warnings are dropped so nothing is printed; only errors stop the read.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The check compares against the remaining bytes rather than offset + count, so it cannot
    // wrap. A short file becomes a libpng error through OnError.
    if (count > source->size - source->offset)
        png_error(png, "file ends early");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// The page as libpng hands it over once the transforms are set.
struct Layout {
    png_uint_32 width;
    png_uint_32 height;
    int colourType; // of the file
    int bitDepth;   // of the file
    int channels;   // per pixel, after the transforms
    // Each entry is already composited over white by ReadHeader; only the first paletteSize
    // entries are set.
    std::uint32_t palette[256];
    int paletteSize;
    png_uint_32 xPerMetre; // pHYs in pixels per metre, 0 where absent
    png_uint_32 yPerMetre;
};

// The functions that call libpng hold no object with a destructor, so the
// longjmp out of an error skips nothing; they return false on an error,
// whose text is in the Source.

bool ReadHeader(png_structp png, png_infop info, Layout* layout)
{
    // setjmp sits in this frame so the jump never crosses a frame that holds an object with a
    // destructor.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &layout->width, &layout->height, &layout->bitDepth, &layout->colourType,
                 &interlace, nullptr, nullptr);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    layout->xPerMetre = layout->yPerMetre = 0;
    // A pHYs chunk in unknown units gives only an aspect ratio, so only the metre unit is kept;
    // otherwise both values fall back to 0, as when the chunk is absent.
    if (png_get_pHYs(png, info, &layout->xPerMetre, &layout->yPerMetre, &unit) == 0 || unit != PNG_RESOLUTION_METER)
        layout->xPerMetre = layout->yPerMetre = 0;
    layout->paletteSize = 0;
    if (layout->bitDepth == 16)
        png_set_scale_16(png);
    if (layout->colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        png_bytep alpha = nullptr;
        int alphas = 0;
        if (transparency)
            png_get_tRNS(png, info, &alpha, &alphas, nullptr);
        for (int i = 0; i < count && i < 256; ++i) {
            // tRNS may list fewer alphas than the palette has entries; the entries past that list
            // are opaque.
            const std::uint32_t a = i < alphas ? alpha[i] : 255u;
            layout->palette[i] = ArgbOverWhite(a << 24 | std::uint32_t{colours[i].red} << 16 |
                                               std::uint32_t{colours[i].green} << 8 | colours[i].blue);
        }
        layout->paletteSize = count;
        png_set_packing(png);
    } else if ((layout->colourType & PNG_COLOR_MASK_COLOR) == 0) {
        if (layout->bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        if (transparency)
            png_set_tRNS_to_alpha(png);
    } else {
        if (transparency)
            png_set_tRNS_to_alpha(png);
        else if ((layout->colourType & PNG_COLOR_MASK_ALPHA) == 0)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    // This lets png_read_image deliver an interlaced file as finished rows.
    png_set_interlace_handling(png);
    // This call must follow all the transforms, so that png_get_channels reports the channel count
    // after them.
    png_read_update_info(png, info);
    layout->channels = png_get_channels(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The destructor frees whatever was created, whichever throw left DecodePngPixels; info is
    // passed only when it exists.
    ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

std::vector<png_bytep> RowPointers(std::uint8_t* bytes, std::size_t stride, int height)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = bytes + y * stride;
    return rows;
}

// Grey with alpha, as libpng gives it, composited over white into Grey8.
Image GreyOverWhite(png_structp png, Source& source, int width, int height)
{
    Image page = AllocatePage(PixelFormat::Grey8, width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 2;
    // libpng writes two bytes per pixel here, grey then alpha, so they go to a scratch buffer and
    // are folded into one byte each.
    PixelBytes pairs(stride * static_cast<std::size_t>(height));
    auto rows = RowPointers(pairs.data(), stride, height);
    if (!ReadRows(png, rows.data()))
        ThrowInvalidImage(std::string("PNG: ") + source.error);
    for (std::size_t i = 0; i < page.bytes.size(); ++i)
        page.bytes[i] = OverWhite(pairs[2 * i], pairs[2 * i + 1]);
    return page;
}

// The size in the IHDR chunk, which must come first, checked before libpng
// sees the file.
void CheckDeclaredSize(std::span<const std::uint8_t> file)
{
    // The 8-byte signature and the 4-byte chunk length come before the chunk type at offset 12.
    // Width and height follow at offsets 16 and 20 as big-endian 32-bit numbers; for example,
    // bytes 00 00 01 00 give 256.
    if (file.size() < 24 || std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        ThrowInvalidImage("PNG: no IHDR chunk first");
    const auto field = [&](std::size_t at) {
        return std::int64_t{file[at]} << 24 | std::int64_t{file[at + 1]} << 16 | std::int64_t{file[at + 2]} << 8 |
               file[at + 3];
    };
    CheckPageSize(field(16), field(20));
    CheckPngData(file);
}

// The pixels, with the header's facts in `layout`.
Image DecodePngPixels(std::span<const std::uint8_t> file, Layout& layout)
{
    CheckDeclaredSize(file);
    Source source{file.data(), file.size(), 0, {}};
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (reader.png == nullptr)
        ThrowInvalidImage("PNG: no memory for the reader");
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr)
        ThrowInvalidImage("PNG: no memory for the reader");
    png_set_read_fn(reader.png, &source, OnRead);
    // This is a second guard, inside libpng, against sides past MaxImageSide.
    png_set_user_limits(reader.png, static_cast<png_uint_32>(MaxImageSide), static_cast<png_uint_32>(MaxImageSide));
    png_set_chunk_cache_max(reader.png, MaxAncillaryChunks);
    png_set_chunk_malloc_max(reader.png, MaxChunkBytes);

    if (!ReadHeader(reader.png, reader.info, &layout))
        ThrowInvalidImage(std::string("PNG: ") + source.error);
    const int width = static_cast<int>(layout.width);
    const int height = static_cast<int>(layout.height);
    // The size is checked again, this time the size libpng read, which is the one the allocation
    // uses.
    CheckPageSize(width, height);

    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        Image page = AllocatePage(IndexedFormatOfDepth(layout.bitDepth), width, height);
        // Indices past the file's own palette map to opaque black.
        page.palette.assign(std::size_t{1} << layout.bitDepth, 0xFF000000u);
        std::copy_n(layout.palette, std::min<std::size_t>(layout.paletteSize, page.palette.size()),
                    page.palette.begin());
        auto rows = RowPointers(page.bytes.data(), page.stride, height);
        if (!ReadRows(reader.png, rows.data()))
            ThrowInvalidImage(std::string("PNG: ") + source.error);
        return page;
    }
    // Only the grey branch of ReadHeader yields two channels.
    if (layout.channels == 2)
        return GreyOverWhite(reader.png, source, width, height);
    const bool colour = layout.channels == 4;
    Image page = AllocatePage(colour ? PixelFormat::Rgb32 : PixelFormat::Grey8, width, height);
    auto rows = RowPointers(page.bytes.data(), page.stride, height);
    if (!ReadRows(reader.png, rows.data()))
        ThrowInvalidImage(std::string("PNG: ") + source.error);
    // An Rgb32 page may still carry a real alpha channel from the file, so it is flattened over
    // white in place.
    if (colour)
        CompositeOverWhite(page);
    return page;
}

} // namespace

Image DecodePng(std::span<const std::uint8_t> file)
{
    Layout layout{};
    Image page = DecodePngPixels(file, layout);
    // InchesPerMetre converts the pixels-per-metre values; without a metre-unit pHYs both values
    // are 0.
    SetResolution(page, DotsPerInch(layout.xPerMetre, InchesPerMetre), DotsPerInch(layout.yPerMetre, InchesPerMetre));
    return page;
}
