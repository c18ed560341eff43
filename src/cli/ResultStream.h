#pragma once

#include <mutex>
#include <string_view>

namespace cli {

// The results' stream: each line is written whole, at once and unbuffered,
// so that it reaches the reader as soon as it is delivered, and the stream
// can be closed from another thread without cutting a line.
class ResultStream {
public:
    explicit ResultStream(int fd) : fd_(fd) {}

    // Returns 0, or the errno of the write that failed. A write interrupted
    // by a stop signal before any of the text went out gives EINTR; once
    // part of the text is out, the rest follows. After Close(), ECANCELED.
    int Write(std::string_view text);

    // Waits for the line being written, if any, and lets no other through.
    void Close();

private:
    std::mutex mutex_;
    const int fd_;
    bool closed_ = false;
};

} // namespace cli
