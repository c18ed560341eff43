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

// What processing one page produced: its line of stdout and its lines of
// stderr (an error or a warning), and its counts. RunBatch marks the last
// page of each file as it delivers it.
struct PageOutcome {
    std::string out;
    std::string err;
    PageCounts counts;
    bool endsFile = true;
};

// One file of a batch once opened: how many outcomes it gives, at least one
// (a file that could not be opened gives one, its failure), whether any thread may work
// on its pages (each then opens the file itself), and the work of page i
// (0-based), which must not throw.
struct OpenedFile {
    int pages = 1;
    bool shared = false;
    std::function<PageOutcome(int)> page;
};

// How many pages RunBatch's workers may have started and not yet delivered,
// with `jobs` threads.
std::size_t RunAheadLimit(int jobs);

// Opens every file i in [0, count) with open(i), in index order, and runs
// the work of each of its pages, on up to `jobs` threads (as many as can be
// started; none means the calling thread does the work). The pages of a
// shared file are handed out one by one like files, so that the threads
// share a long file; those of another file are worked on in order by the
// thread that opened it. The outcomes go to deliver() on the calling
// thread, in file and page order, each as soon as it and all before it are
// done. At most a few pages per thread are started ahead of the oldest one
// not delivered, so memory does not grow with the batch. `open` must not
// throw.
//
// The batch stops taking pages once `stop` is requested or deliver()
// returns false; then RunBatch returns false at once, without waiting for
// pages still being worked on (a page may block for ever, e.g. a FIFO that
// nobody writes): their threads are left running and the caller is expected
// to end the process soon.
bool RunBatch(std::size_t count, int jobs, const std::function<OpenedFile(std::size_t)>& open,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop = {});

// The same for a batch of files of one outcome each: work(i) gives file i's.
bool RunBatch(std::size_t count, int jobs, const std::function<PageOutcome(std::size_t)>& work,
              const std::function<bool(PageOutcome&&)>& deliver, std::stop_token stop = {});

} // namespace cli
