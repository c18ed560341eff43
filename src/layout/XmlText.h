#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace layout {

// `text` as characters an XML 1.0 document may hold, in UTF-8: every byte that
// does not start a well-formed UTF-8 sequence (overlong forms, surrogates and
// values past U+10FFFF included) and every character XML forbids (NUL and the
// other C0 controls but tab, line feed and carriage return; U+FFFE, U+FFFF)
// becomes U+FFFD. Valid text comes back unchanged.
std::string ValidXmlText(std::string_view text);

// `value` in fixed notation with at most three decimals and no trailing zeros
// ("0.5", "-1.25", "3"); a value that rounds to zero is "0".
std::string FormatDecimal(double value);

// `time` as an xs:dateTime in UTC to the second: "2026-12-16T11:06:53Z".
std::string FormatUtcDateTime(std::chrono::system_clock::time_point time);

} // namespace layout
