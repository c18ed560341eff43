#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// Decodes the first image of a PBM, PGM or PPM file, plain (P1, P2, P3) or
// raw (P4, P5, P6), maxval 1..65535: bilevel and grey to Grey8 (a PBM 1 is
// black, 0), colour to Rgb32; samples are scaled from maxval to 255 rounded
// to nearest. The header's size is checked against the limits, and against
// the bytes the file has, before the page is allocated.
Image DecodePnm(std::span<const std::uint8_t> file);
