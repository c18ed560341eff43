// The batch runner delivers in input order however the pages finish.

#include "cli/BatchRunner.h"

#include <gtest/gtest.h>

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

} // namespace
