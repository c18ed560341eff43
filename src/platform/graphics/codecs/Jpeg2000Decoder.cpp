/*
 * Decodes a JPEG 2000 page through openjp2, feeding it the in-memory file through read, skip and
 * seek callbacks that share one Source cursor. The header is read first, and its size, component
 * count, colour space, subsampling and precision are checked before opj_decode runs, so
 * unsupported or oversized pages fail before any pixel work. Each component is then scaled to 8
 * bits and composited over white into a Grey8 or Rgb32 page, and the JP2 resolution boxes set its
 * dpi. The first openjp2 error message is kept in Source and added to any failure's text.
 */
#include "platform/graphics/codecs/Jpeg2000Decoder.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/Resolution.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/Jpeg2000Resolution.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// openjp2 holds every component in 32-bit samples: at most this many
// samples a page (2 GiB of them; an RGB page of MaxImagePixels fits twice).
constexpr std::int64_t MaxSamples = std::int64_t{1} << 29;

// The file being read, and the first error openjp2 reported.
struct Source {
    std::span<const std::uint8_t> file;
    // Cursor moved by OnRead, OnSkip and OnSeek; each keeps it between 0 and file.size().
    std::size_t offset = 0;
    // Empty until OnError stores a message; fail appends it in parentheses.
    std::string error;
};

OPJ_SIZE_T OnRead(void* out, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<Source*>(user);
    const std::size_t n = std::min<std::size_t>(count, s->file.size() - s->offset);
    if (n == 0)
        return static_cast<OPJ_SIZE_T>(-1); // the end of the stream
    std::memcpy(out, s->file.data() + s->offset, n);
    s->offset += n;
    return n;
}

OPJ_OFF_T OnSkip(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<Source*>(user);
    const auto room = static_cast<OPJ_OFF_T>(s->file.size() - s->offset);
    // Clamps so the cursor lands within the file: at offset 100 of a 150-byte file, a skip of 80
    // moves 50 and a skip of -200 moves -100, and the moved amount is returned.
    const OPJ_OFF_T n = std::clamp<OPJ_OFF_T>(count, -static_cast<OPJ_OFF_T>(s->offset), room);
    s->offset = static_cast<std::size_t>(static_cast<OPJ_OFF_T>(s->offset) + n);
    return n;
}

OPJ_BOOL OnSeek(OPJ_OFF_T to, void* user)
{
    auto* s = static_cast<Source*>(user);
    // Seeking exactly to the end is allowed; before 0 or past the end fails and leaves the offset
    // unchanged.
    if (to < 0 || static_cast<std::uint64_t>(to) > s->file.size())
        return OPJ_FALSE;
    s->offset = static_cast<std::size_t>(to);
    return OPJ_TRUE;
}

void OnError(const char* message, void* user)
{
    auto* s = static_cast<Source*>(user);
    if (s->error.empty() && message != nullptr) {
        s->error = message;
        // Trailing newlines and spaces are trimmed so the message reads cleanly inside the
        // parentheses of the final error.
        while (!s->error.empty() && (s->error.back() == '\n' || s->error.back() == ' '))
            s->error.pop_back();
    }
}

void OnQuiet(const char*, void*) {} // warnings and progress reach no stream

// These deleters let unique_ptr free the codec, stream and image on every path, including a throw
// from fail.
struct CodecCloser {
    void operator()(opj_codec_t* c) const { opj_destroy_codec(c); }
};
struct StreamCloser {
    void operator()(opj_stream_t* s) const { opj_stream_destroy(s); }
};
struct ImageCloser {
    void operator()(opj_image_t* i) const { opj_image_destroy(i); }
};

bool IsJp2File(std::span<const std::uint8_t> file)
{
    static constexpr std::uint8_t signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    return file.size() >= sizeof signature && std::equal(std::begin(signature), std::end(signature), file.begin());
}

// One component's sample at index i as 0..255, rounded to nearest; a signed
// sample is offset to unsigned first.
struct Scale {
    const OPJ_INT32* data;
    std::int64_t offset;
    std::int64_t maxval;

    std::uint8_t operator()(std::size_t i) const
    {
        const std::int64_t v = std::clamp<std::int64_t>(std::int64_t{data[i]} + offset, 0, maxval);
        // For 12-bit unsigned samples maxval is 4095: 4095 gives (4095*255+2047)/4095 = 255, and
        // 2048 gives 524287/4095 = 128.
        return static_cast<std::uint8_t>((v * 255 + maxval / 2) / maxval);
    }
};

Scale ScaleOf(const opj_image_comp_t& c)
{
    const std::int64_t range = std::int64_t{1} << c.prec;
    // A signed 8-bit component gets offset 128 and maxval 255, so -128 maps to 0 and 127 to 255.
    return {c.data, c.sgnd ? range / 2 : 0, range - 1};
}

} // namespace

Image DecodeJpeg2000(std::span<const std::uint8_t> file)
{
    Source source{file, 0, {}};
    const auto fail = [&](const std::string& what) {
        ThrowInvalidImage("JPEG 2000: " + what + (source.error.empty() ? "" : " (" + source.error + ")"));
    };
    // A file starting with the JP2 signature box goes to the JP2 reader; anything else is read as
    // a raw codestream.
    const std::unique_ptr<opj_codec_t, CodecCloser> codec(opj_create_decompress(IsJp2File(file) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    const std::unique_ptr<opj_stream_t, StreamCloser> stream(opj_stream_create(64 * 1024, OPJ_TRUE));
    if (!codec || !stream)
        ThrowInvalidImage("JPEG 2000: no memory for the decoder");
    opj_set_error_handler(codec.get(), OnError, &source);
    opj_set_warning_handler(codec.get(), OnQuiet, nullptr);
    opj_set_info_handler(codec.get(), OnQuiet, nullptr);
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    // Giving openjp2 the total length lets it bound its reads and seeks against the file's size.
    opj_stream_set_user_data_length(stream.get(), file.size());
    opj_stream_set_read_function(stream.get(), OnRead);
    opj_stream_set_skip_function(stream.get(), OnSkip);
    opj_stream_set_seek_function(stream.get(), OnSeek);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Strict mode makes a truncated codestream an error instead of a partly decoded page.
    if (!opj_setup_decoder(codec.get(), &parameters) || !opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE))
        fail("decoder not set up");
    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header))
        fail("header not readable");
    // From here the header image is owned, so each later failure frees it.
    const std::unique_ptr<opj_image_t, ImageCloser> image(header);

    // The page's size and layout, checked before any pixel is decoded.
    const std::int64_t width = std::int64_t{image->x1} - image->x0, height = std::int64_t{image->y1} - image->y0;
    CheckPageSize(width, height);
    const unsigned count = image->numcomps;
    if (count < 1 || count > 4)
        fail(std::to_string(count) + " components");
    if (image->color_space == OPJ_CLRSPC_SYCC || image->color_space == OPJ_CLRSPC_EYCC ||
        image->color_space == OPJ_CLRSPC_CMYK)
        fail("colour space " + std::to_string(image->color_space) + " is not read");
    // Counts every component's samples, as openjp2 holds one 32-bit value per sample; the page
    // check alone does not bound components times pixels.
    if (width * height * count > MaxSamples)
        throw PageTooLarge("JPEG 2000: " + std::to_string(count) + " components of " +
                                                   std::to_string(width) + " x " + std::to_string(height) +
                                                   " pass the decoder's " + std::to_string(MaxSamples) + " samples");
    for (unsigned i = 0; i < count; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        // The pixel loop indexes each component by pixel number, so a subsampled component, having
        // fewer samples, is refused.
        if (c.dx != 1 || c.dy != 1)
            fail("component " + std::to_string(i) + " is subsampled");
        // Precision of 1 to 31 keeps 1 << prec within int64 in ScaleOf and maxval above 0 for its
        // division.
        if (c.prec < 1 || c.prec > 31)
            fail("component " + std::to_string(i) + " of " + std::to_string(c.prec) + " bits");
    }

    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        fail("pixels not decodable");
    for (unsigned i = 0; i < count; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        // Checked again after decoding because the loop below reads width * height samples from
        // every component it uses.
        if (c.data == nullptr || c.w != static_cast<OPJ_UINT32>(width) || c.h != static_cast<OPJ_UINT32>(height))
            fail("component " + std::to_string(i) + " not the page's size");
    }

    // Two or four components: the last is alpha. Grey (one or two
    // components) stays grey.
    const bool colour = count >= 3;
    // With one or three components no alpha is read, so the opacity scale built below goes unused.
    const bool alpha = count == 2 || count == 4;
    Image page = AllocatePage(colour ? PixelFormat::Rgb32 : PixelFormat::Grey8, width, height);
    const Scale first = ScaleOf(image->comps[0]);
    // For grey pages green and blue point at component 0 and are never read.
    const Scale green = ScaleOf(image->comps[colour ? 1 : 0]);
    const Scale blue = ScaleOf(image->comps[colour ? 2 : 0]);
    const Scale opacity = ScaleOf(image->comps[count - 1]);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Without alpha every pixel is fully opaque, so OverWhite leaves the sample as it is.
        const std::uint32_t a = alpha ? opacity(i) : 255;
        if (!colour) {
            page.bytes[i] = OverWhite(first(i), a);
            continue;
        }
        const std::uint32_t pixel = OpaqueRgb(OverWhite(first(i), a), OverWhite(green(i), a), OverWhite(blue(i), a));
        // memcpy stores the packed pixel into four bytes of the byte buffer without an unaligned
        // 32-bit write.
        std::memcpy(&page.bytes[4 * i], &pixel, 4);
    }
    // A raw codestream, or a JP2 without resolution boxes, gives 0 for both axes.
    const Jpeg2000Resolution stated = ReadJpeg2000Resolution(file);
    SetResolution(page, stated.xDpi, stated.yDpi);
    return page;
}
