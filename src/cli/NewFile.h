#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cli {

// Writes the bytes to a file at `path`. Unless `overwrite`, a file that
// already exists is left as it is and the write fails. Throws Exception with
// a message naming the path; a partly written file is removed.
void WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes, bool overwrite);

} // namespace cli
