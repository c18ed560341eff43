#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace cli {

// What processing one page produced: its line of stdout and, for a failure,
// its line of stderr.
struct PageOutcome {
    std::string out;
    std::string err; // empty when the page succeeded
};

// How many pages RunBatch's workers may start ahead of the oldest one not yet
// delivered, with `jobs` threads.
std::size_t RunAheadLimit(int jobs);

// Runs work(i) for every i in [0, count) on `jobs` threads and hands the
// outcomes to deliver() on the calling thread, in index order, each as soon
// as it and all before it are done. At most a few outcomes per thread wait
// for an earlier one, so memory does not grow with the batch. `work` must
// not throw.
void RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<void(PageOutcome&&)>& deliver);

} // namespace cli
