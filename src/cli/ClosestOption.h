#pragma once

#include <string>
#include <vector>

namespace cli {

// The option among `known` that the user most likely meant by `given` (both
// with their dashes, e.g. "--thresh"): the one `given` begins, when it
// begins only one; else the nearest by edit distance when at most two edits
// (or a third of its length) away. Empty when none is that close.
std::string ClosestOption(const std::string& given, const std::vector<std::string>& known);

} // namespace cli
