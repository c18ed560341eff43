#include "cli/BatchRunner.h"

#include <condition_variable>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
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

// A page of the batch: its file and its index in the file.
using PageKey = std::pair<std::size_t, int>;

// Shared by the workers and the delivering thread. Workers hold it too, so
// that one left behind on a blocking page never outlives what it uses.
// Each side sleeps on a condition of its own and is woken only when it can
// go on: the deliverer when the page it waits for is ready, a worker when
// there is room and work again. On two cores a wake-up for every page costs
// as much as the work it hands over.
class OrderedBatch {
public:
    OrderedBatch(std::size_t count, std::function<OpenedFile(std::size_t)> open, std::stop_token stop)
        : count_(count), open_(std::move(open)), stop_(std::move(stop))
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
            if (!WaitForWork(lock))
                return;
            if (!sharing_.empty()) {
                // The earliest shared file's next page.
                auto file = sharing_.begin();
                const PageKey key{file->first, file->second.next++};
                const std::shared_ptr<const OpenedFile> opened = file->second.file;
                if (file->second.next >= opened->pages)
                    sharing_.erase(file);
                ++started_;
                lock.unlock();
                PageOutcome outcome = opened->page(key.second);
                lock.lock();
                Ready(key, std::move(outcome));
                continue;
            }
            if (!OpenNext(lock))
                return;
        }
    }

    bool Deliver(const std::function<bool(PageOutcome&&)>& deliver)
    {
        std::unique_lock lock(mutex_);
        while (file_ < count_) {
            const PageKey key{file_, page_};
            if (!due_.wait(lock, stop_, [&] { return ready_.contains(key); }) || stop_.stop_requested())
                return false;
            auto node = ready_.extract(key);
            node.mapped().endsFile = page_ + 1 >= pages_.at(file_);
            lock.unlock();
            const bool more = deliver(std::move(node.mapped()));
            lock.lock();
            if (!more)
                return false;
            ++delivered_;
            if (++page_ >= pages_.at(file_)) {
                pages_.erase(file_);
                ++file_;
                page_ = 0;
            }
            if (waitingWorkers_ > 0)
                room_.notify_all();
        }
        return true;
    }

private:
    struct SharedFile {
        std::shared_ptr<const OpenedFile> file;
        int next = 0;
    };

    // Waits until a page may start; false when none is left to any worker
    // (or the batch stops).
    bool WaitForWork(std::unique_lock<std::mutex>& lock)
    {
        ++waitingWorkers_;
        const bool woken = room_.wait(lock, stop_, [&] {
            const bool work = !sharing_.empty() || next_ < count_;
            return (work && started_ < delivered_ + window_) || (!work && opening_ == 0);
        });
        --waitingWorkers_;
        return woken && !stop_.stop_requested() && (!sharing_.empty() || next_ < count_);
    }

    // Opens the next file and works on its first page, and on all its pages
    // when it is not shared. False when the batch stops.
    bool OpenNext(std::unique_lock<std::mutex>& lock)
    {
        const std::size_t index = next_++;
        ++started_;
        ++opening_;
        lock.unlock();
        auto opened = std::make_shared<const OpenedFile>(open_(index));
        lock.lock();
        --opening_;
        pages_[index] = opened->pages;
        const bool shared = opened->shared && opened->pages > 1;
        if (shared)
            sharing_[index] = {opened, 1};
        room_.notify_all();
        for (int page = 0; page < opened->pages; ++page) {
            if (page > 0) {
                if (shared)
                    return true;
                ++waitingWorkers_;
                const bool go = room_.wait(lock, stop_, [&] { return started_ < delivered_ + window_; });
                --waitingWorkers_;
                if (!go || stop_.stop_requested())
                    return false;
                ++started_;
            }
            lock.unlock();
            PageOutcome outcome = opened->page(page);
            lock.lock();
            Ready({index, page}, std::move(outcome));
        }
        return true;
    }

    void Ready(const PageKey& key, PageOutcome&& outcome)
    {
        ready_.emplace(key, std::move(outcome));
        if (key == PageKey{file_, page_})
            due_.notify_one();
    }

    const std::size_t count_;
    const std::function<OpenedFile(std::size_t)> open_;
    const std::stop_token stop_;
    std::size_t window_ = 0;
    std::mutex mutex_;
    std::condition_variable_any due_;  // the next page to deliver is ready
    std::condition_variable_any room_; // there may be room and work for another page
    std::size_t waitingWorkers_ = 0;
    std::size_t next_ = 0;     // the next file to open
    std::size_t opening_ = 0;  // files being opened
    std::size_t started_ = 0;  // pages started
    std::size_t delivered_ = 0;
    std::size_t file_ = 0; // the next page to deliver
    int page_ = 0;
    std::map<std::size_t, int> pages_;          // the page counts of files opened and not all delivered
    std::map<std::size_t, SharedFile> sharing_; // shared files with pages not yet started
    std::map<PageKey, PageOutcome> ready_;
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

bool RunHere(std::size_t count, const std::function<OpenedFile(std::size_t)>& open,
             const std::function<bool(PageOutcome&&)>& deliver, const std::stop_token& stop)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (stop.stop_requested())
            return false;
        const OpenedFile opened = open(i);
        for (int page = 0; page < opened.pages; ++page) {
            if (stop.stop_requested())
                return false;
            PageOutcome outcome = opened.page(page);
            outcome.endsFile = page + 1 == opened.pages;
            // A page interrupted by the stop is not reported.
            if (stop.stop_requested() || !deliver(std::move(outcome)))
                return false;
        }
    }
    return true;
}

} // namespace

std::size_t RunAheadLimit(int jobs) { return static_cast<std::size_t>(jobs > 1 ? jobs : 1) * LookaheadPerJob; }

bool RunBatch(std::size_t count, int jobs, const std::function<OpenedFile(std::size_t)>& open,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop)
{
    if (jobs <= 1 || count == 0)
        return RunHere(count, open, deliver, stop);

    // A stop of our own as well, so that workers end when delivery fails.
    std::stop_source own;
    std::stop_callback forward(stop, [&own] { own.request_stop(); });
    auto batch = std::make_shared<OrderedBatch>(count, open, own.get_token());
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(jobs));
    try {
        // As many threads as jobs even for fewer files: their pages are shared.
        for (int t = 0; t < jobs; ++t)
            workers.emplace_back([batch] {
                LeaveStopSignalsToCaller();
                batch->Work();
            });
    } catch (const std::system_error&) {
        // The system would not start more threads: go on with those it did.
    }
    if (workers.empty())
        return RunHere(count, open, deliver, stop);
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

bool RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop)
{
    // Shared, as workers left running after a stop may still call it.
    auto shared = std::make_shared<const std::function<PageOutcome(std::size_t)>>(work);
    const auto open = [shared](std::size_t i) {
        return OpenedFile{1, false, [shared, i](int) { return (*shared)(i); }};
    };
    return RunBatch(count, jobs, open, deliver, std::move(stop));
}

} // namespace cli
