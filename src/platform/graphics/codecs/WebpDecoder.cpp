#include "platform/graphics/codecs/WebpDecoder.h"

#include "platform/graphics/codecs/CodecSupport.h"

#include <webp/decode.h>

#include <bit>
#include <string>

static_assert(std::endian::native == std::endian::little, "Rgb32 is decoded as B, G, R, A bytes");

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
    if (WebPDecodeBGRAInto(file.data(), file.size(), page.bytes.data(), page.bytes.size(),
                           static_cast<int>(page.stride)) == nullptr)
        ThrowInvalidImage("WebP: image data not decodable");
    if (features.has_alpha)
        CompositeOverWhite(page);
    return page;
}
