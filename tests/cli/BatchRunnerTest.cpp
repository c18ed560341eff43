// The batch runner delivers in input order however the pages finish.

#include "cli/BatchRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using cli::PageOutcome;

// Early pages take longest, so that later ones finish first.
PageOutcome SlowFirst(std::size_t i, std::size_t count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (count - i)));
    return {std::to_string(i), {}, {}};
}

TEST(BatchRunner, DeliversInIndexOrderWhateverTheThreads)
{
    constexpr std::size_t count = 50;
    for (const int jobs : {1, 2, 5, 64}) {
        std::vector<std::string> delivered;
        cli::RunBatch(
            count, jobs, [&](std::size_t i) { return SlowFirst(i, count); },
            [&](PageOutcome&& outcome) { delivered.push_back(outcome.out); return true; });
        ASSERT_EQ(delivered.size(), count) << jobs << " jobs";
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(delivered[i], std::to_string(i)) << jobs << " jobs";
    }
}

TEST(BatchRunner, EmptyBatchDeliversNothing)
{
    bool called = false;
    cli::RunBatch(
        0, 4, [&](std::size_t) { called = true; return PageOutcome{}; }, [&](PageOutcome&&) { called = true; return true; });
    EXPECT_FALSE(called);
}

// While the first page is stuck, the others may run ahead only a bounded
// number of pages, so that a huge batch does not pile up in memory. The
// first page stays stuck until the other pages started reach the bound,
// which they can; one more would start a page past it.
TEST(BatchRunner, RunsOnlyABoundedWayAheadOfAStuckPage)
{
    constexpr std::size_t count = 10000;
    constexpr int jobs = 2;
    const std::size_t limit = cli::RunAheadLimit(jobs);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t started = 0;
    std::size_t startedWhileStuck = 0;
    bool stuck = true;
    std::size_t pastTheLimitWhileStuck = 0;
    std::size_t delivered = 0;
    cli::RunBatch(
        count, jobs,
        [&](std::size_t i) {
            std::unique_lock lock(mutex);
            ++started;
            pastTheLimitWhileStuck += stuck && i >= limit;
            changed.notify_all();
            if (i == 0) {
                changed.wait(lock, [&] { return started >= limit; });
                startedWhileStuck = started;
                stuck = false;
            }
            return PageOutcome{};
        },
        [&](PageOutcome&&) { ++delivered; return true; });
    EXPECT_EQ(delivered, count);
    EXPECT_EQ(startedWhileStuck, limit);
    EXPECT_EQ(pastTheLimitWhileStuck, 0u);
    EXPECT_GT(limit, 1u);
    EXPECT_LT(limit, 100u);
}

// Files of several pages: each page is delivered as soon as it and all
// before it are done, the file's own later pages included. Here the last
// page of a shared file waits until the two before it are delivered, which
// it would wait for in vain if a file were delivered whole.
TEST(BatchRunner, DeliversEachPageOfAFileWhenReady)
{
    for (const bool shared : {true, false}) {
        for (const int jobs : {1, 3}) {
            std::mutex mutex;
            std::condition_variable changed;
            std::vector<std::string> delivered;
            const auto open = [&](std::size_t file) {
                return cli::OpenedFile{file == 0 ? 3 : 1, shared, [&, file](int page) {
                                           if (file == 0 && page == 2) {
                                               std::unique_lock lock(mutex);
                                               changed.wait(lock, [&] { return delivered.size() >= 2; });
                                           }
                                           return PageOutcome{std::to_string(file) + "." + std::to_string(page), {}, {}};
                                       }};
            };
            const bool complete = cli::RunBatch(2, jobs, std::function<cli::OpenedFile(std::size_t)>(open),
                                                [&](PageOutcome&& outcome) {
                                                    std::lock_guard lock(mutex);
                                                    delivered.push_back(outcome.out + (outcome.endsFile ? "|" : ""));
                                                    changed.notify_all();
                                                    return true;
                                                });
            EXPECT_TRUE(complete);
            EXPECT_EQ(delivered, (std::vector<std::string>{"0.0", "0.1", "0.2|", "1.0|"}))
                << "shared " << shared << ", " << jobs << " jobs";
        }
    }
}

// The pages of a shared file are worked on by several threads at once;
// those of a file that is not shared, by the thread that opened it, in order.
TEST(BatchRunner, SharesOnlyTheFilesThatMayBeShared)
{
    for (const bool shared : {true, false}) {
        std::mutex mutex;
        std::condition_variable changed;
        int running = 0;
        int mostAtOnce = 0;
        bool firstStarted = false;
        std::vector<std::thread::id> threads;
        const auto open = [&](std::size_t) {
            return cli::OpenedFile{40, shared, [&](int page) {
                                       std::unique_lock lock(mutex);
                                       threads.push_back(std::this_thread::get_id());
                                       mostAtOnce = std::max(mostAtOnce, ++running);
                                       changed.notify_all();
                                       // In a shared file the first page waits for a second to
                                       // start beside it, and the later pages wait for the first
                                       // to start (else they could all end before it begins).
                                       // A page may end before another wakes, so the most at
                                       // once is what tells.
                                       if (page == 0)
                                           firstStarted = true;
                                       const auto beside = [&] { return page == 0 ? mostAtOnce > 1 : firstStarted; };
                                       if (shared)
                                           changed.wait_for(lock, std::chrono::seconds(10), beside);
                                       --running;
                                       return PageOutcome{std::to_string(page), {}, {}};
                                   }};
        };
        std::vector<std::string> delivered;
        cli::RunBatch(1, 4, std::function<cli::OpenedFile(std::size_t)>(open), [&](PageOutcome&& outcome) {
            delivered.push_back(outcome.out);
            return true;
        });
        ASSERT_EQ(delivered.size(), 40u);
        for (std::size_t i = 0; i < delivered.size(); ++i)
            EXPECT_EQ(delivered[i], std::to_string(i));
        if (shared) {
            EXPECT_GT(mostAtOnce, 1);
        } else {
            EXPECT_EQ(mostAtOnce, 1);
            EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 40);
        }
    }
}

} // namespace
