// Placeholder until the decoder lands: rejects every file.
#include "platform/graphics/BmpDecoder.h"

#include "platform/core/Exception.h"

DecodedImage DecodeBmp(std::span<const std::uint8_t>)
{
    throw Exception("Bitmap image is not valid");
}
