#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

namespace cli {

// The results' stream: each line is written whole, at once and unbuffered,
// so that it reaches the reader as soon as it is delivered, and the stream
// can be closed from another thread without cutting a line.
class ResultStream {
public:
    explicit ResultStream(int fd);

    // Returns 0, or the errno of the write that failed. A write interrupted
    // by a stop signal before any of the text went out gives EINTR; once
    // part of the text is out, the rest follows. Once a stop signal was
    // caught or after Close(), ECANCELED.
    // When a file runs out of room (a full disk) part way, the part written
    // is taken back, so that the file ends on a whole line.
    int Write(std::string_view text);

    // Waits for the line being written, if any, for about a second, and
    // lets no other through: a reader that takes nothing for that long
    // gets the line cut where it is.
    void Close();

private:
    void TakeBack(std::size_t written);

    std::timed_mutex mutex_;
    const int fd_;
    const bool regularFile_;
    std::atomic<bool> closed_ = false;
};

} // namespace cli
