#include "cli/BatchRunner.h"

#include <condition_variable>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

PageCounts& PageCounts::operator+=(const PageCounts& other)
{
    pages += other.pages;
    lines += other.lines;
    errors += other.errors;
    warnings += other.warnings;
    return *this;
}

namespace {

// How many pages each thread may run ahead of the oldest undelivered one.
constexpr std::size_t LookaheadPerJob = 8;

// Shared by the workers and the delivering thread. Workers hold it too, so
// that one left behind on a blocking page never outlives what it uses.
// Each side sleeps on a condition of its own and is woken only when it can
// go on: the deliverer when the page it waits for is ready, a worker when
// the window has room again. On two cores a wake-up for every page costs
// as much as the work it hands over.
class OrderedBatch {
public:
    OrderedBatch(std::size_t count, std::function<PageOutcome(std::size_t)> work, std::stop_token stop)
        : count_(count), work_(std::move(work)), stop_(std::move(stop))
    {
    }

    void SetWindow(std::size_t window)
    {
        std::lock_guard lock(mutex_);
        window_ = window;
        room_.notify_all();
    }

    void Work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waitingWorkers_;
            room_.wait(lock, stop_, [&] { return next_ >= count_ || next_ < delivered_ + window_; });
            --waitingWorkers_;
            if (next_ >= count_ || stop_.stop_requested())
                return;
            const std::size_t index = next_++;
            lock.unlock();
            PageOutcome outcome = work_(index);
            lock.lock();
            ready_.emplace(index, std::move(outcome));
            if (index == delivered_)
                due_.notify_one();
        }
    }

    bool Deliver(const std::function<bool(PageOutcome&&)>& deliver)
    {
        std::unique_lock lock(mutex_);
        while (delivered_ < count_) {
            if (!due_.wait(lock, stop_, [&] { return ready_.contains(delivered_); }) || stop_.stop_requested())
                return false;
            auto node = ready_.extract(delivered_);
            lock.unlock();
            const bool more = deliver(std::move(node.mapped()));
            lock.lock();
            if (!more)
                return false;
            ++delivered_;
            if (waitingWorkers_ > 0)
                room_.notify_all();
        }
        return true;
    }

private:
    const std::size_t count_;
    const std::function<PageOutcome(std::size_t)> work_;
    const std::stop_token stop_;
    std::size_t window_ = 0;
    std::mutex mutex_;
    std::condition_variable_any due_;  // the next page to deliver is ready
    std::condition_variable_any room_; // the window has room for another page
    std::size_t waitingWorkers_ = 0;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    std::map<std::size_t, PageOutcome> ready_;
};

// Workers leave the signals that stop a batch to the calling thread, so that
// they interrupt what it waits for (a write to a stalled reader) and nothing
// else.
void LeaveStopSignalsToCaller()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

bool RunHere(std::size_t count, const std::function<PageOutcome(std::size_t)>& work,
             const std::function<bool(PageOutcome&&)>& deliver, const std::stop_token& stop)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (stop.stop_requested())
            return false;
        PageOutcome outcome = work(i);
        // A page interrupted by the stop is not reported.
        if (stop.stop_requested() || !deliver(std::move(outcome)))
            return false;
    }
    return true;
}

} // namespace

std::size_t RunAheadLimit(int jobs) { return static_cast<std::size_t>(jobs > 1 ? jobs : 1) * LookaheadPerJob; }

bool RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop)
{
    const auto wanted = std::min(count, static_cast<std::size_t>(jobs > 1 ? jobs : 1));
    if (wanted <= 1)
        return RunHere(count, work, deliver, stop);

    // A stop of our own as well, so that workers end when delivery fails.
    std::stop_source own;
    std::stop_callback forward(stop, [&own] { own.request_stop(); });
    auto batch = std::make_shared<OrderedBatch>(count, work, own.get_token());
    std::vector<std::thread> workers;
    workers.reserve(wanted);
    try {
        for (std::size_t t = 0; t < wanted; ++t)
            workers.emplace_back([batch] {
                LeaveStopSignalsToCaller();
                batch->Work();
            });
    } catch (const std::system_error&) {
        // The system would not start more threads: go on with those it did.
    }
    if (workers.empty())
        return RunHere(count, work, deliver, stop);
    batch->SetWindow(RunAheadLimit(static_cast<int>(workers.size())));

    const bool complete = batch->Deliver(deliver);
    if (!complete)
        own.request_stop();
    for (std::thread& worker : workers) {
        if (complete)
            worker.join();
        else
            worker.detach();
    }
    return complete;
}

} // namespace cli
