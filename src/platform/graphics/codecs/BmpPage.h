#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// A BMP file through the system's own decoder (DecodeBmp), as an Rgb32
// page. Once DecodeBmp itself returns an Image, this is that call alone.
Image DecodeBmpPage(std::span<const std::uint8_t> file);
