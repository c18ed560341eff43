#pragma once

#include "linefinder/Json.h"

namespace linefinder::detail {

// ToJson and ToJsonFailure, built into a static library of their own so
// that the JSON library's template code stays hidden inside the shared one.
std::string FormatJson(const PageLines& page, const JsonOptions& options);
std::string FormatJsonFailure(const std::string& file, int pageNumber, const std::string& message);

} // namespace linefinder::detail
