#pragma once

#include "cli/AnnotationPicture.h"

#include <cstdint>
#include <vector>

namespace cli {

// Encodes the picture as an 8-bit RGB PNG file. Throws Exception when the
// encoder fails.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

} // namespace cli
