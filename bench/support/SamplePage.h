#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The bundled sample page's path, and the page as the page-file reader
// decodes it.
const std::string& SamplePagePath();
const Image& SamplePage();

// A file's bytes, read plainly (the benchmarks' inputs and the loader's
// baseline); throws std::runtime_error when it cannot be opened.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

} // namespace bench
