#include "cli/BatchRunner.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {

namespace {

// How many pages each thread may run ahead of the oldest undelivered one.
constexpr std::size_t LookaheadPerJob = 8;

class OrderedBatch {
public:
    OrderedBatch(std::size_t count, std::size_t window, const std::function<PageOutcome(std::size_t)>& work)
        : count_(count), window_(window), work_(work)
    {
    }

    void Work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return next_ >= count_ || next_ < delivered_ + window_; });
            if (next_ >= count_)
                return;
            const std::size_t index = next_++;
            lock.unlock();
            PageOutcome outcome = work_(index);
            lock.lock();
            ready_.emplace(index, std::move(outcome));
            changed_.notify_all();
        }
    }

    void Deliver(const std::function<void(PageOutcome&&)>& deliver)
    {
        std::unique_lock lock(mutex_);
        while (delivered_ < count_) {
            changed_.wait(lock, [&] { return ready_.contains(delivered_); });
            auto node = ready_.extract(delivered_);
            lock.unlock();
            deliver(std::move(node.mapped()));
            lock.lock();
            ++delivered_;
            changed_.notify_all();
        }
    }

private:
    const std::size_t count_;
    const std::size_t window_;
    const std::function<PageOutcome(std::size_t)>& work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    std::map<std::size_t, PageOutcome> ready_;
};

} // namespace

std::size_t RunAheadLimit(int jobs) { return static_cast<std::size_t>(jobs > 1 ? jobs : 1) * LookaheadPerJob; }

void RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<void(PageOutcome&&)>& deliver)
{
    const auto threads = std::min(count, static_cast<std::size_t>(jobs > 1 ? jobs : 1));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(work(i));
        return;
    }

    OrderedBatch batch(count, RunAheadLimit(static_cast<int>(threads)), work);
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&batch] { batch.Work(); });
    batch.Deliver(deliver);
}

} // namespace cli
