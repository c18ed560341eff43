/*
 * Decodes TIFF pages from memory through libtiff's client I/O. The Memory callbacks read, seek and
 * map the span, and OnError keeps libtiff's last message for the exception text. TiffPages first
 * reads the directories with ReadTiffDirectories to learn each page's pixel count, then opens
 * libtiff with a cap on any single allocation. Decode checks the index, the running pixel total
 * against maxFilePixels and the page's own size, then Select moves libtiff to that directory.
 * One-sample grey or palette pages go through ReadStrips, every other layout through libtiff's
 * RGBA reader, and the resolution is attached last.
 */
#include "platform/graphics/codecs/TiffDecoder.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/Resolution.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/LeastData.h"
#include "platform/graphics/codecs/TiffPageCount.h"

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// No single allocation libtiff makes for a page may pass this: room for
// the largest page's strip of 16-bit samples.
constexpr tmsize_t MaxTiffAllocation = tmsize_t{1} << 31;

// All the I/O callbacks reach this through the handle, and the error handler through its user
// pointer; offset is libtiff's file position and may lie past the end.
struct Memory {
    std::span<const std::uint8_t> file;
    toff_t offset = 0;
    std::string error; // the last error libtiff reported
};

tmsize_t OnRead(thandle_t handle, void* out, tmsize_t size)
{
    auto* m = static_cast<Memory*>(handle);
    // A read at or past the end returns 0 bytes, and a read near the end is cut to what is left.
    if (size < 0 || m->offset >= m->file.size())
        return 0;
    const auto count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), m->file.size() - m->offset);
    std::memcpy(out, m->file.data() + m->offset, count);
    m->offset += count;
    return static_cast<tmsize_t>(count);
}

// The file is opened read-only, so a write reports nothing written.
tmsize_t OnWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t OnSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* m = static_cast<Memory*>(handle);
    const toff_t base = whence == SEEK_CUR ? m->offset : whence == SEEK_END ? m->file.size() : 0;
    // A seek that would wrap past 2^64 - 1 returns all ones and leaves offset as it was.
    if (offset > ~toff_t{0} - base)
        return ~toff_t{0};
    m->offset = base + offset;
    return m->offset;
}

int OnClose(thandle_t) { return 0; }

toff_t OnSize(thandle_t handle) { return static_cast<Memory*>(handle)->file.size(); }

// Mapping lets libtiff read straight from the span instead of copying through OnRead.
int OnMap(thandle_t handle, void** base, toff_t* size)
{
    auto* m = static_cast<Memory*>(handle);
    *base = const_cast<std::uint8_t*>(m->file.data());
    *size = m->file.size();
    return 1;
}

void OnUnmap(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    char text[240];
    std::vsnprintf(text, sizeof text, format, args);
    auto* m = static_cast<Memory*>(user);
    // Only the last error is kept; when libtiff names a module, it prefixes the text.
    m->error = module != nullptr && *module != '\0' ? std::string(module) + ": " + text : std::string(text);
    return 1; // handled: nothing reaches stderr
}

// Warnings are swallowed; returning 1 marks them handled.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

bool IsGrey(std::uint16_t photometric)
{
    return photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
}

// The fields of the current directory that choose how it is read.
struct Layout {
    std::uint32_t width = 0, height = 0;
    // These defaults stand wherever ReadLayout's calls leave a field untouched.
    std::uint16_t bits = 1, samples = 1, photometric = 0, sampleFormat = SAMPLEFORMAT_UINT;
    std::uint16_t compression = COMPRESSION_NONE;
    bool tiled = false;
};

} // namespace

struct TiffPages::State {
    Memory memory;
    TIFF* tiff = nullptr;
    TiffDirectories directories;
    // For example, pages of 100, 200 and 300 pixels give 0, 100 and 300.
    std::vector<std::int64_t> pixelsBefore; // of each page, by the directories
    std::int64_t maxFilePixels = 0;

    ~State()
    {
        if (tiff != nullptr)
            TIFFClose(tiff);
    }

    // The last libtiff error, if any, is appended in parentheses.
    [[noreturn]] void Fail(const std::string& what) const
    {
        ThrowInvalidImage("TIFF: " + what + (memory.error.empty() ? "" : " (" + memory.error + ")"));
    }

    void Select(int index)
    {
        const int current = TIFFCurrentDirectory(tiff);
        if (index == current)
            return;
        memory.error.clear();
        // The next directory is read onward from the current one, and any other index is found by
        // TIFFSetDirectory. The error was cleared first so that an older message cannot reach
        // Fail.
        const int ok = index == current + 1 ? TIFFReadDirectory(tiff) : TIFFSetDirectory(tiff, static_cast<tdir_t>(index));
        if (ok != 1)
            Fail("page " + std::to_string(index + 1) + " not readable");
    }

    Layout ReadLayout() const
    {
        Layout l;
        if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width) != 1 || TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height) != 1)
            Fail("page size missing");
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &l.sampleFormat);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &l.compression);
        // A page without PhotometricInterpretation is read as min-is-white.
        if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric) != 1)
            l.photometric = PHOTOMETRIC_MINISWHITE;
        l.tiled = TIFFIsTiled(tiff) != 0;
        return l;
    }

    static bool ReadsByStrips(const Layout& l)
    {
        // Strips take only untiled, one-sample, unsigned grey or palette pages at 1, 2, 4 or 8
        // bits, or grey at 16 bits; every other layout goes to ReadRgba.
        const bool depth = l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 ||
                           (l.bits == 16 && l.photometric != PHOTOMETRIC_PALETTE);
        return !l.tiled && l.samples == 1 && l.sampleFormat == SAMPLEFORMAT_UINT && depth &&
               (IsGrey(l.photometric) || l.photometric == PHOTOMETRIC_PALETTE);
    }

    std::vector<std::uint32_t> Palette(int bits) const
    {
        std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1)
            Fail("palette page without a colour map");
        const std::size_t size = std::size_t{1} << bits;
        // Some writers store 8-bit values in the 16-bit map: read as such
        // when no entry passes 255.
        bool eightBit = true;
        // For example, a map whose largest entry is 255 keeps its values, while one holding 65535
        // has every entry reduced by Reduce16To8.
        for (std::size_t i = 0; i < size; ++i)
            eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        const auto scale = [eightBit](std::uint16_t v) { return eightBit ? v : Reduce16To8(v); };
        std::vector<std::uint32_t> palette(size);
        for (std::size_t i = 0; i < size; ++i)
            palette[i] = OpaqueRgb(scale(red[i]), scale(green[i]), scale(blue[i]));
        return palette;
    }

    // One sample a pixel, in strips: Grey8 for grey, Indexed for palette.
    Image ReadStrips(const Layout& l) const
    {
        const bool palette = l.photometric == PHOTOMETRIC_PALETTE;
        Image page = AllocatePage(palette ? IndexedFormatOfDepth(l.bits) : PixelFormat::Grey8, l.width, l.height);
        if (palette)
            page.palette = Palette(l.bits);
        std::uint32_t rowsPerStrip = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // A value of 0 becomes 1 so the loop advances, and one past the height becomes the height,
        // so the strip buffer is never larger than the page.
        rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, l.height);
        const tmsize_t rowBytes = TIFFScanlineSize(tiff);
        const std::size_t expectedRow = (static_cast<std::size_t>(l.width) * l.bits + 7) / 8;
        // The unpacking assumes rows of exactly ceil(width * bits / 8) bytes, so libtiff's
        // scanline size must agree; for example, width 10 at 4 bits gives 5 bytes.
        if (rowBytes <= 0 || static_cast<std::size_t>(rowBytes) != expectedRow)
            Fail("row size not as its fields say");
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(rowBytes) * rowsPerStrip);
        // levels maps each stored value to its output byte: the index itself for a palette, or the
        // grey scaled to 0..255 and flipped for min-is-white.
        const std::uint32_t maxValue = (1u << l.bits) - 1;
        const bool inverted = l.photometric == PHOTOMETRIC_MINISWHITE;
        std::uint8_t levels[256];
        for (std::uint32_t v = 0; v < 256 && v <= maxValue; ++v) {
            const std::uint8_t level = palette ? static_cast<std::uint8_t>(v) : ScaleSample(v, maxValue);
            levels[v] = inverted ? static_cast<std::uint8_t>(255 - level) : level;
        }
        const Spreads spreads = SpreadsOf(l, levels);
        for (std::uint32_t top = 0, index = 0; top < l.height; top += rowsPerStrip, ++index) {
            const std::uint32_t rows = std::min(rowsPerStrip, l.height - top);
            // The last strip may be shorter, so only the bytes of its own rows are asked for; a
            // decode returning any other count fails.
            const tmsize_t want = rowBytes * static_cast<tmsize_t>(rows);
            if (TIFFReadEncodedStrip(tiff, index, strip.data(), want) != want)
                Fail("strip " + std::to_string(index) + " not decodable");
            for (std::uint32_t r = 0; r < rows; ++r)
                UnpackRow(l, std::span(strip).subspan(static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes)),
                          page.Row(static_cast<int>(top + r)), levels, spreads, inverted);
        }
        return page;
    }

    using Spreads = std::array<std::array<std::uint8_t, 8>, 256>;

    // The pixels of each packed byte of 1, 2 or 4 bits.
    static Spreads SpreadsOf(const Layout& l, const std::uint8_t* levels)
    {
        Spreads spreads{};
        if (l.bits >= 8)
            return spreads;
        // For example, at 2 bits the byte 0xD2 is 11 01 00 10, so k = 0 to 3 read the values 3, 1,
        // 0 and 2 through levels, with the leftmost pixel in the high bits.
        const unsigned perByte = 8 / l.bits, mask = (1u << l.bits) - 1;
        for (unsigned byte = 0; byte < 256; ++byte)
            for (unsigned k = 0; k < perByte; ++k)
                spreads[byte][k] = levels[byte >> (8 - l.bits * (k + 1)) & mask];
        return spreads;
    }

    static void UnpackRow(const Layout& l, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                          const std::uint8_t* levels, const Spreads& spreads, bool inverted)
    {
        if (l.bits == 16) {
            for (std::size_t x = 0; x < out.size(); ++x) {
                std::uint16_t v;
                // 16-bit samples bypass levels: they are reduced to 8 bits first and then flipped
                // for min-is-white.
                std::memcpy(&v, &in[2 * x], 2); // libtiff swaps to native order
                const std::uint8_t level = Reduce16To8(v);
                out[x] = inverted ? static_cast<std::uint8_t>(255 - level) : level;
            }
            return;
        }
        if (l.bits == 8) {
            for (std::size_t x = 0; x < out.size(); ++x)
                out[x] = levels[in[x]];
            return;
        }
        // 1, 2 or 4 bits: each packed byte spreads to 8, 4 or 2 pixels,
        // looked up whole.
        const std::size_t perByte = 8 / l.bits;
        // Whole bytes are copied from the table; when the width is not a multiple of perByte, the
        // row ends in a partial byte that is decoded pixel by pixel.
        const std::size_t whole = out.size() / perByte;
        const unsigned mask = (1u << l.bits) - 1;
        for (std::size_t i = 0; i < whole; ++i)
            std::memcpy(&out[i * perByte], spreads[in[i]].data(), perByte);
        for (std::size_t x = whole * perByte; x < out.size(); ++x) {
            // The bit order matches SpreadsOf: x % perByte == 0 takes the highest bits.
            const unsigned shift = 8 - l.bits * (1 + static_cast<unsigned>(x % perByte));
            out[x] = levels[in[x / perByte] >> shift & mask];
        }
    }

    // The resolution of the current directory: X/YResolution in the unit
    // ResolutionUnit names (inch by default; none states no resolution).
    void ReadResolution(Image& page) const
    {
        float x = 0, y = 0;
        std::uint16_t unit = RESUNIT_INCH;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) != 1 || TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) != 1 ||
            (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER))
            return SetResolution(page, 0, 0);
        // Centimetre values are converted with InchesPerCentimetre; inch values are used as
        // stored.
        if (unit == RESUNIT_CENTIMETER)
            return SetResolution(page, DotsPerInch(x, InchesPerCentimetre), DotsPerInch(y, InchesPerCentimetre));
        SetResolution(page, x, y);
    }

    // Every other layout, through libtiff's RGBA reader, into the page's own
    // bytes; a grey page is then narrowed to Grey8.
    Image ReadRgba(const Layout& l) const
    {
        char message[1024] = {};
        // TIFFRGBAImageOK fills message with libtiff's reason when it refuses the layout.
        if (TIFFRGBAImageOK(tiff, message) != 1)
            Fail(std::string("this layout is not supported: ") + message);
        Image page = AllocatePage(PixelFormat::Rgb32, l.width, l.height);
        TIFFRGBAImage reader;
        if (TIFFRGBAImageBegin(&reader, tiff, 1, message) != 1)
            Fail(std::string("layout not readable: ") + message);
        // This asks for rows top-down, so row 0 of the raster is row 0 of the page whatever the
        // file's orientation.
        reader.req_orientation = ORIENTATION_TOPLEFT;
        const int ok = TIFFRGBAImageGet(&reader, reinterpret_cast<std::uint32_t*>(page.bytes.data()), l.width, l.height);
        const bool grey = IsGrey(l.photometric);
        // libtiff gives A, B, G, R from the high byte down. Colour comes
        // premultiplied by alpha (over white: colour + 255 - alpha), except
        // grey with unassociated alpha, which it leaves as stored.
        const bool straight = grey && reader.alpha == EXTRASAMPLE_UNASSALPHA;
        // End is called before ok is checked, so the reader is released even when Fail then
        // throws.
        TIFFRGBAImageEnd(&reader);
        if (ok != 1)
            Fail("pixels not decodable");
        Image out = grey ? AllocatePage(PixelFormat::Grey8, l.width, l.height) : Image{};
        for (std::size_t i = 0; i < page.bytes.size() / 4; ++i) {
            std::uint32_t abgr;
            std::memcpy(&abgr, &page.bytes[4 * i], 4);
            const std::uint32_t alpha = abgr >> 24;
            const auto channel = [&](int shift) {
                const std::uint32_t c = abgr >> shift & 0xFF;
                // For example, a premultiplied channel of 100 with alpha 128 gives 100 + 127 =
                // 227, while an opaque pixel passes unchanged.
                return straight ? std::uint32_t{OverWhite(c, alpha)} : std::min<std::uint32_t>(255, c + 255 - alpha);
            };
            if (grey) {
                // libtiff fills all three channels of a grey pixel with the same value, so the low
                // byte is enough.
                out.bytes[i] = static_cast<std::uint8_t>(channel(0));
            } else {
                // The pixel is rewritten in place over the same four bytes it came from.
                const std::uint32_t pixel = OpaqueRgb(channel(0), channel(8), channel(16));
                std::memcpy(&page.bytes[4 * i], &pixel, 4);
            }
        }
        return grey ? out : page;
    }
};

TiffPages::TiffPages(std::span<const std::uint8_t> file, std::int64_t maxFilePixels)
    : state_(std::make_unique<State>())
{
    state_->memory.file = file;
    state_->directories = ReadTiffDirectories(file);
    state_->maxFilePixels = maxFilePixels;
    std::int64_t sum = 0;
    for (const std::int64_t pixels : state_->directories.pixels) {
        // Each page gets the running total before its own pixels are added.
        state_->pixelsBefore.push_back(sum);
        sum += pixels;
    }
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        ThrowInvalidImage("TIFF: no memory for the reader");
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, MaxTiffAllocation);
    // The handlers write into state_->memory, whose address stays fixed for as long as libtiff
    // holds it.
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &state_->memory);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &state_->memory);
    state_->tiff = TIFFClientOpenExt("page", "r", &state_->memory, OnRead, OnWrite, OnSeek, OnClose, OnSize, OnMap,
                                     OnUnmap, options);
    TIFFOpenOptionsFree(options);
    if (state_->tiff == nullptr)
        state_->Fail("not readable");
}

TiffPages::~TiffPages() = default;

int TiffPages::Count() const
{
    // One page more than the directories list is counted when pages are left past MaxTiffPages, so
    // decoding that page can report the limit.
    return static_cast<int>(state_->directories.pixels.size()) + (state_->directories.more ? 1 : 0);
}

Image TiffPages::Decode(int index)
{
    const auto& stated = state_->directories.pixels;
    if (index < 0 || index >= Count())
        ThrowInvalidImage("TIFF: no page " + std::to_string(index + 1));
    // That extra page is reached only here, and decoding it always throws.
    if (static_cast<std::size_t>(index) == stated.size())
        throw TooManyPages(MaxTiffPages, "TIFF: more than " + std::to_string(MaxTiffPages) + " pages");
    const auto at = static_cast<std::size_t>(index);
    const std::int64_t before = state_->pixelsBefore[at];
    // The budget covers this page plus every page before it in file order, whichever of them were
    // decoded. For example, with pages of 100, 200 and 300 pixels and a limit of 500, page 3 fails
    // because 300 + 300 > 500.
    if (before + stated[at] > state_->maxFilePixels)
        throw PastFilePixels(state_->maxFilePixels,
                        "TIFF: page " + std::to_string(index + 1) + " of " + std::to_string(stated[at]) +
                            " pixels after " + std::to_string(before) + " in the pages before it");
    state_->Select(index);
    // The error is cleared again because Select returns early, without clearing, when the
    // directory is already current.
    state_->memory.error.clear();
    const Layout layout = state_->ReadLayout();
    CheckPageSize(layout.width, layout.height);
    // The pixel budget used the count from the directories, so a page whose fields claim more
    // pixels than that is rejected.
    if (std::int64_t{layout.width} * layout.height > stated[at])
        state_->Fail("page size not as its directory states");
    if (layout.sampleFormat == SAMPLEFORMAT_IEEEFP || layout.sampleFormat == SAMPLEFORMAT_COMPLEXIEEEFP)
        state_->Fail("floating-point samples are not supported");
    if (layout.bits != 1 && layout.bits != 2 && layout.bits != 4 && layout.bits != 8 && layout.bits != 16)
        state_->Fail(std::to_string(layout.bits) + "-bit samples are not supported");
    // This runs before either reader allocates the page.
    CheckTiffData(state_->memory.file.size(), layout.width, layout.height, layout.bits, layout.samples,
                  layout.compression);
    Image page = State::ReadsByStrips(layout) ? state_->ReadStrips(layout) : state_->ReadRgba(layout);
    state_->ReadResolution(page);
    return page;
}
