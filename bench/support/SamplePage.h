#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The bundled sample page's path, its file bytes, and the page as the
// page-file reader decodes it.
const std::string& SamplePagePath();
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
const Image& SamplePage();

} // namespace bench
