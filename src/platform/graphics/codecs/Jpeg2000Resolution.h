#pragma once

#include <cstdint>
#include <span>

// The resolution a JP2 file states in its header box (jp2h): the capture
// resolution (res / resc), else the default display one (resd), in dots per
// inch; 0 where it states none, or for a raw codestream.
struct Jpeg2000Resolution {
    double xDpi = 0;
    double yDpi = 0;
};
Jpeg2000Resolution ReadJpeg2000Resolution(std::span<const std::uint8_t> file);
