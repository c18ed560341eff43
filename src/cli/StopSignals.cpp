#include "cli/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace cli {

namespace {

std::atomic<int> caughtSignal{0};
int wakeFd = -1;

static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

void OnStopSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    // A second signal ends the program at once, whatever the first waits for.
    if (!caughtSignal.compare_exchange_strong(none, signal))
        _exit(128 + signal);
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(std::function<void(int)> onStop) : onStop_(std::move(onStop))
{
    if (pipe2(pipe_, O_CLOEXEC) != 0)
        return; // no stop on signals: they end the process as by default
    wakeFd = pipe_[1];

    // The watcher starts with the signals blocked, so that they reach the
    // thread that writes the results and can interrupt a stalled write.
    sigset_t signals, previous;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    try {
        watcher_ = std::thread([this] {
            char byte = 0;
            ssize_t n;
            while ((n = read(pipe_[0], &byte, 1)) < 0 && errno == EINTR) {
            }
            if (n == 1 && byte != 0) {
                stop_.request_stop();
                if (onStop_)
                    onStop_(caughtSignal.load());
            }
        });
    } catch (const std::system_error&) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!watcher_.joinable()) {
        close(pipe_[0]);
        close(pipe_[1]);
        wakeFd = -1;
        return; // no thread to spare: the signals keep their default action
    }

    // No SA_RESTART: a write blocked on a reader that does not read returns.
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

StopSignals::~StopSignals()
{
    if (!watcher_.joinable())
        return;
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const char done = 0;
    [[maybe_unused]] const ssize_t ignored = write(pipe_[1], &done, 1);
    watcher_.join();
    close(pipe_[0]);
    close(pipe_[1]);
    wakeFd = -1;
}

int StopSignals::Caught() { return caughtSignal.load(); }

} // namespace cli
