// JPEG 2000 files for the tests, written with openjp2's encoder.
#include "CodecFixtures.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace fixtures {

namespace {

// Holds the encoded file and a write position. OnSeek can move the position back, so later writes
// overwrite stored bytes instead of appending. The buffer only ever grows.
struct Sink {
    Bytes bytes;
    std::size_t offset = 0;
};

// The buffer grows only when the write runs past its end, then the data is copied at the position.
// For example, with 10 bytes stored, position 4 and count 8, it resizes to 12. Returning count
// reports the whole write as done.
OPJ_SIZE_T OnWrite(void* data, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<Sink*>(user);
    if (s->bytes.size() < s->offset + count)
        s->bytes.resize(s->offset + count);
    std::memcpy(s->bytes.data() + s->offset, data, count);
    s->offset += count;
    return count;
}

// A skip past the end zero-fills the gap through resize, so the buffer always reaches the
// position.
OPJ_OFF_T OnSkip(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<Sink*>(user);
    s->offset += static_cast<std::size_t>(count);
    if (s->bytes.size() < s->offset)
        s->bytes.resize(s->offset);
    return count;
}

// Positions are absolute. Seeking past the end zero-extends the buffer the same way, and the seek
// always reports success.
OPJ_BOOL OnSeek(OPJ_OFF_T to, void* user)
{
    auto* s = static_cast<Sink*>(user);
    s->offset = static_cast<std::size_t>(to);
    if (s->bytes.size() < s->offset)
        s->bytes.resize(s->offset);
    return OPJ_TRUE;
}

// Discards the encoder's messages so it prints nothing.
void Quiet(const char*, void*) {}

// Reads a big-endian 32-bit value at `at`, as JP2 box lengths are stored. The caller must ensure
// `at + 3` is in range.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at)
{
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Writes v big-endian over four bytes that must already exist at `at`.
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

} // namespace

// Makes one full-resolution component per channel at the raster's bit depth and copies samples
// plane by plane. It then encodes losslessly into a JP2 file or a bare J2K codestream. On failure
// it throws after freeing the stream, codec and image.
Bytes EncodeJpeg2000(const Raster& raster, bool jp2)
{
    std::vector<opj_image_cmptparm_t> parts(static_cast<std::size_t>(raster.channels));
    for (auto& p : parts) {
        p = {};
        p.dx = p.dy = 1;
        p.w = static_cast<OPJ_UINT32>(raster.width);
        p.h = static_cast<OPJ_UINT32>(raster.height);
        p.prec = static_cast<OPJ_UINT32>(raster.bits);
    }
    // Three or more channels are sRGB; fewer are grey.
    const OPJ_COLOR_SPACE space = raster.channels >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY;
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(raster.channels), parts.data(), space);
    if (image == nullptr)
        throw std::runtime_error("JPEG 2000 fixture: image");
    image->x1 = static_cast<OPJ_UINT32>(raster.width);
    image->y1 = static_cast<OPJ_UINT32>(raster.height);
    for (int c = 0; c < raster.channels; ++c)
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x)
                image->comps[c].data[y * raster.width + x] = raster.At(x, y, c);
    // With 2 or 4 channels, the last component is marked as alpha.
    if (raster.channels == 2 || raster.channels == 4)
        image->comps[raster.channels - 1].alpha = 1;
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    // The result is 3 when the shorter side is at least 8, else 1. A 16 x 8 raster gives 1 + 2 =
    // 3; a 6 x 10 raster gives 1 + 0 = 1.
    parameters.numresolution = std::min(3, 1 + static_cast<int>(std::min(raster.width, raster.height) >= 8) * 2);
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_set_error_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_info_handler(codec, Quiet, nullptr);
    Sink sink;
    opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_FALSE);
    // The null free function leaves the sink owned by this frame.
    opj_stream_set_user_data(stream, &sink, nullptr);
    opj_stream_set_write_function(stream, OnWrite);
    opj_stream_set_skip_function(stream, OnSkip);
    opj_stream_set_seek_function(stream, OnSeek);
    // The && chain stops at the first failing step, and the cleanup below runs either way.
    const bool ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok)
        throw std::runtime_error("JPEG 2000 fixture: encoding");
    return sink.bytes;
}

// Builds a 'res ' box holding one 18-byte child per entry and appends it inside the first jp2h
// box. Each child holds its length, its 4-byte type, four big-endian 16-bit fields (y before x)
// and two one-byte exponents. Two entries give 8 + 36 = 44 bytes.
Bytes WithJp2Resolution(const Bytes& jp2, const std::vector<Jp2Resolution>& boxes)
{
    Bytes res = {0, 0, 0, 0, 'r', 'e', 's', ' '};
    for (const Jp2Resolution& r : boxes) {
        const std::size_t at = res.size();
        res.resize(at + 18);
        Put32(res, at, 18);
        std::memcpy(&res[at + 4], r.type, 4);
        const std::uint16_t fields[] = {r.yNumerator, r.yDenominator, r.xNumerator, r.xDenominator};
        for (std::size_t i = 0; i < 4; ++i) {
            res[at + 8 + 2 * i] = static_cast<std::uint8_t>(fields[i] >> 8);
            res[at + 9 + 2 * i] = static_cast<std::uint8_t>(fields[i]);
        }
        res[at + 16] = static_cast<std::uint8_t>(r.yExponent);
        res[at + 17] = static_cast<std::uint8_t>(r.xExponent);
    }
    // The box's own length is patched once all its children are in place.
    Put32(res, 0, static_cast<std::uint32_t>(res.size()));
    // Top-level boxes up to jp2h; the res box goes at its end.
    std::size_t at = 0;
    // Steps through top-level boxes by their stored length. A length below 8 cannot advance the
    // walk, so it ends the search.
    while (at + 8 <= jp2.size()) {
        const std::uint32_t length = BigEndian32(jp2, at);
        if (std::memcmp(&jp2[at + 4], "jp2h", 4) == 0) {
            // jp2h's length grows by the size of res. A 45-byte jp2h with a 26-byte res becomes
            // 71, with res starting 45 bytes after the box.
            Bytes out(jp2.begin(), jp2.begin() + static_cast<std::ptrdiff_t>(at + length));
            out.insert(out.end(), res.begin(), res.end());
            out.insert(out.end(), jp2.begin() + static_cast<std::ptrdiff_t>(at + length), jp2.end());
            Put32(out, at, length + static_cast<std::uint32_t>(res.size()));
            return out;
        }
        if (length < 8)
            break;
        at += length;
    }
    throw std::runtime_error("JPEG 2000 fixture: no jp2h box");
}

} // namespace fixtures
