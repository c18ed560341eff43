#pragma once

#include <stop_token>
#include <thread>

namespace cli {

// Turns SIGINT and SIGTERM into a stop request for the batch. The handler
// only records the signal and writes a byte to a pipe (both safe in a
// handler); a watcher thread reading the pipe requests the stop, which
// wakes whatever waits on the token. Only one may exist at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    std::stop_token Token() const { return stop_.get_token(); }
    // The first signal caught, 0 while none was.
    static int Caught();

private:
    std::stop_source stop_;
    int pipe_[2] = {-1, -1};
    std::thread watcher_;
};

} // namespace cli
