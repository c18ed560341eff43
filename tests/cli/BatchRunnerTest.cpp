// The batch runner delivers in input order however the pages finish.

#include "cli/BatchRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using cli::PageOutcome;

// Early pages take longest, so that later ones finish first.
PageOutcome SlowFirst(std::size_t i, std::size_t count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (count - i)));
    return {std::to_string(i), {}};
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
// number of pages, so that a huge batch does not pile up in memory.
TEST(BatchRunner, RunsOnlyABoundedWayAheadOfAStuckPage)
{
    constexpr std::size_t count = 10000;
    std::atomic<bool> release{false};
    std::atomic<std::size_t> started{0};
    std::size_t startedWhileStuck = 0;
    std::thread releaser([&] {
        // Long enough for the other thread to run through every page it may.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        startedWhileStuck = started.load();
        release = true;
    });
    std::size_t delivered = 0;
    cli::RunBatch(
        count, 2,
        [&](std::size_t i) {
            ++started;
            while (i == 0 && !release)
                std::this_thread::yield();
            return PageOutcome{};
        },
        [&](PageOutcome&&) { ++delivered; return true; });
    releaser.join();
    EXPECT_EQ(delivered, count);
    EXPECT_GT(startedWhileStuck, 1u);
    EXPECT_LT(startedWhileStuck, 100u);
}

} // namespace
