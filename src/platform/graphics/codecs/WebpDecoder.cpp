#include "platform/graphics/codecs/WebpDecoder.h"

#include "platform/graphics/codecs/CodecSupport.h"

#include <webp/decode.h>

#include <bit>
#include <memory>
#include <string>

static_assert(std::endian::native == std::endian::little, "Rgb32 is decoded as B, G, R, A bytes");

namespace {

struct Deleter {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

} // namespace

Image DecodeWebp(std::span<const std::uint8_t> file)
{
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
    if (status != VP8_STATUS_OK)
        ThrowInvalidImage("WebP: header not readable (status " + std::to_string(status) + ")");
    if (features.has_animation)
        ThrowInvalidImage("WebP: animated files are not read");
    CheckPageSize(features.width, features.height);
    Image page = AllocatePage(PixelFormat::Rgb32, features.width, features.height);
    // The incremental decoder stops where the data does; the plain one
    // would decode a whole page of missing data before saying so.
    const std::unique_ptr<WebPIDecoder, Deleter> decoder(
        WebPINewRGB(MODE_BGRA, page.bytes.data(), page.bytes.size(), static_cast<int>(page.stride)));
    if (!decoder)
        ThrowInvalidImage("WebP: no memory for the decoder");
    const VP8StatusCode decoded = WebPIUpdate(decoder.get(), file.data(), file.size());
    if (decoded == VP8_STATUS_SUSPENDED)
        ThrowInvalidImage("WebP: image data cut short");
    if (decoded != VP8_STATUS_OK)
        ThrowInvalidImage("WebP: image data not decodable (status " + std::to_string(decoded) + ")");
    // Whether the header says so or not: a lossless stream's alpha flag is
    // only a hint, and the decoded alpha is what counts.
    CompositeOverWhite(page);
    return page;
}
