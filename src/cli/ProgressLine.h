#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace cli {

// A one-line progress report on a terminal: pages done of total, pages per
// second and the time left, redrawn in place. Disabled, it writes nothing
// but the messages passed to Print.
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, std::size_t total, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Prints text above the progress line, on its stream or on another one
    // that shows on the same terminal (stdout), so that the two never mix.
    void Print(std::FILE* stream, const std::string& text);
    void PageDone();
    // Takes the line off the terminal, for something else to be written
    // there, and puts it back.
    void Clear();
    void Redraw() { Draw(true); }
    // Removes the progress line.
    void Finish();

private:
    void Draw(bool force);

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

} // namespace cli
