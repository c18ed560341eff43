#pragma once

#include "cli/AnnotationPicture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cli {

// Encodes pictures as 8-bit RGB PNG files, keeping its buffers from one
// picture to the next.
class PngEncoder {
public:
    // The file's bytes, valid until the next call. Throws Exception when the
    // encoder fails.
    std::span<const std::uint8_t> Encode(const Picture& picture);

private:
    std::vector<std::uint8_t> rgb_;
    std::vector<std::uint8_t> file_;
};

} // namespace cli
