#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// Sets the page's resolution as its JPEG file states it: the JFIF density
// (APP0) in dots per inch or per centimetre, else the Exif XResolution and
// YResolution of IFD0 in their ResolutionUnit (inch or centimetre). A JFIF
// density without a unit (an aspect ratio) and anything unreadable state
// none.
void ReadJpegResolution(std::span<const std::uint8_t> file, Image& page);
