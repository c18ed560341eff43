#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace cli {

struct PageCounts;

// Whether a batch shows its progress line: only with stderr (errFd) on a
// terminal, and never when stdout (outFd) is that same terminal, where the
// results scrolling by show the progress and the line would put its
// redraws between them in whatever records the terminal.
bool ShowsProgress(int outFd, int errFd);

// A one-line progress report on a terminal: pages done of total, pages per
// second and the time left, redrawn in place. Disabled, it writes nothing
// but the messages passed to Print.
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, std::size_t total, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Prints text on the progress line's stream, above the line.
    void Print(const std::string& text);
    void PageDone();
    // Removes the progress line.
    void Finish();

private:
    void Draw(bool force);
    void Clear();

    using Clock = std::chrono::steady_clock;
    std::FILE* stream_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
};

// The text of the progress line, e.g. "12/2000 pages, 85.3 pages/s, 0:23 left".
std::string FormatProgress(std::size_t done, std::size_t total, double seconds);

// The line that ends a batch on a terminal, e.g.
// "2000 pages, 61234 lines, 3 failed, 1 with a warning, 24.3 s"
// (m:ss from a minute on).
std::string FormatSummary(const PageCounts& counts, double seconds);

} // namespace cli
