#pragma once

#include <cstdint>
#include <string_view>

// Converts decimal text to a signed 32-bit integer: leading blanks, an
// optional sign, then one or more decimal digits and nothing after them.
// Anything else, or a value outside the 32-bit range, throws Exception with
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
