#pragma once

#include <string_view>

namespace cli {

// Writes the whole text to `fd` at once, unbuffered, so that each result
// reaches the reader as soon as it is delivered. Returns 0, or the errno of
// the write that failed. A write interrupted by a stop signal before any of
// the text went out gives EINTR, so that the stream still ends on a
// complete line; once part of the text is out, the rest follows.
int WriteResult(int fd, std::string_view text);

} // namespace cli
