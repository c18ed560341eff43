#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// Decodes a JPEG file with libturbojpeg: grey to Grey8, colour (YCbCr, RGB)
// to Rgb32, turned as its EXIF orientation says. A warning of the decoder
// (data cut short, corrupt data) fails the file; CMYK files are refused.
// The size in the header is checked against the limits before decoding.
Image DecodeJpeg(std::span<const std::uint8_t> file);
