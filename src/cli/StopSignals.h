#pragma once

#include <functional>
#include <stop_token>
#include <thread>

namespace cli {

// Turns SIGINT and SIGTERM into a stop of the batch. The handler only
// records the signal and writes a byte to a pipe (both safe in a handler);
// a watcher thread reading the pipe requests the stop, which wakes whatever
// waits on the token, then calls onStop(signal) there, which is expected to
// end the process (whatever the other threads are blocked in); a second
// signal ends it at once. Only one may exist at a time.
class StopSignals {
public:
    explicit StopSignals(std::function<void(int)> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    std::stop_token Token() const { return stop_.get_token(); }
    // The first signal caught, 0 while none was.
    static int Caught();

private:
    std::function<void(int)> onStop_;
    std::stop_source stop_;
    int pipe_[2] = {-1, -1};
    std::thread watcher_;
};

} // namespace cli
