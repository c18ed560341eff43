#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The bundled sample page's path, its file bytes, and the page loaded.
const std::string& SamplePagePath();
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
const TBitmap& SamplePage();

} // namespace bench
