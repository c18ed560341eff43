#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

namespace cli {

// What the pages of one or more files came to: pages reported (each page of
// a multi-page file, or the file when it could not be opened), lines found,
// pages that failed and pages analysed with a warning.
struct PageCounts {
    std::size_t pages = 0;
    std::size_t lines = 0;
    std::size_t errors = 0;
    std::size_t warnings = 0;

    PageCounts& operator+=(const PageCounts& other);
    // A page with an error or a warning counts as failed: its lines are not
    // all there (some were dropped, or an output file is missing), so the
    // exit status says so.
    bool AnyFailed() const { return errors + warnings > 0; }
};

// What processing one file produced: its lines of stdout and of stderr (an
// error or a warning), and its counts.
struct PageOutcome {
    std::string out;
    std::string err;
    PageCounts counts;
};

// How many pages RunBatch's workers may start ahead of the oldest one not yet
// delivered, with `jobs` threads.
std::size_t RunAheadLimit(int jobs);

// Runs work(i) for every i in [0, count) on up to `jobs` threads (as many as
// can be started; none means the calling thread does the work) and hands
// the outcomes to deliver() on the calling thread, in index order, each as
// soon as it and all before it are done. At most a few outcomes per thread
// wait for an earlier one, so memory does not grow with the batch. `work`
// must not throw.
//
// The batch stops taking pages once `stop` is requested or deliver()
// returns false; then RunBatch returns false at once, without waiting for
// pages still being worked on (a page may block for ever, e.g. a FIFO that
// nobody writes): their threads are left running and the caller is expected
// to end the process soon.
bool RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop = {});

} // namespace cli
