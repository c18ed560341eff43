/*
 * Formats and draws a one-line progress report on a terminal stream, and the summary that ends a
 * batch. ProgressLine keeps the pages done, the start time and the last redraw: PageDone redraws
 * at most every 100 ms, Print erases the line, writes its text and redraws at once, and Finish
 * erases it and stops any further drawing.
 */
#include "cli/ProgressLine.h"

#include "cli/BatchRunner.h"

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// Redraws are limited to this rate, so that a fast batch is not slowed by
// its terminal.
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string FormatDuration(double seconds)
{
    // Rounds up, so 59.2 s shows as 1:00 and any fraction of a second left shows as 0:01, never
    // 0:00.
    const auto total = static_cast<long long>(std::ceil(seconds));
    char text[32];
    // From an hour on h:mm:ss, e.g. 3725 s gives 1:02:05; below, m:ss, e.g. 83 s gives 1:23.
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

// "1 page", "2 pages".
std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool SameTerminal(int a, int b)
{
    struct stat first {};
    struct stat second {};
    // Descriptors on the same terminal device share its device number.
    return isatty(a) == 1 && isatty(b) == 1 && fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

} // namespace

bool ShowsProgress(int outFd, int errFd)
{
    return isatty(errFd) == 1 && !SameTerminal(outFd, errFd);
}

std::string FormatSummary(const PageCounts& counts, double seconds)
{
    std::string text = Counted(counts.pages, "page", "pages") + ", " + Counted(counts.lines, "line", "lines");
    if (counts.errors > 0)
        text += ", " + std::to_string(counts.errors) + " failed";
    if (counts.warnings > 0)
        text += ", " + std::to_string(counts.warnings) + " with a warning";
    if (seconds < 60) {
        char figures[32];
        std::snprintf(figures, sizeof figures, ", %.1f s", seconds);
        return text + figures;
    }
    return text + ", " + FormatDuration(seconds);
}

std::string FormatProgress(std::size_t done, std::size_t total, double seconds)
{
    std::string text = std::to_string(done) + "/" + std::to_string(total) + " pages";
    // No rate before the first page or before any time has passed, where the division would give
    // infinity.
    if (done == 0 || seconds <= 0)
        return text;
    const double rate = static_cast<double>(done) / seconds;
    char figures[64];
    std::snprintf(figures, sizeof figures, ", %.1f pages/s", rate);
    text += figures;
    // Assumes the rate so far holds: 100 of 2000 pages in 2 s is 50 pages/s, so 1900 pages take 38
    // s, shown as 0:38.
    text += ", " + FormatDuration(static_cast<double>(total - done) / rate) + " left";
    return text;
}

ProgressLine::ProgressLine(std::FILE* stream, std::size_t total, bool enabled)
    : stream_(stream), total_(total), enabled_(enabled), start_(Clock::now()), lastDraw_(start_)
{
    // Drawn at once, so the line appears before the first page ends.
    Draw(true);
}

ProgressLine::~ProgressLine() { Finish(); }

void ProgressLine::Print(const std::string& text)
{
    // Erased first, so the text starts at the line's beginning instead of after the progress
    // figures.
    Clear();
    std::fputs(text.c_str(), stream_);
    if (enabled_)
        std::fflush(stream_);
    Draw(true);
}

void ProgressLine::PageDone()
{
    ++done_;
    Draw(false);
}

void ProgressLine::Finish()
{
    Clear();
    // After this, the destructor's own Finish and any later Draw write nothing.
    enabled_ = false;
}

void ProgressLine::Draw(bool force)
{
    if (!enabled_)
        return;
    const auto now = Clock::now();
    // Only PageDone's redraws are limited; Print and the constructor force theirs.
    if (!force && now - lastDraw_ < RedrawInterval)
        return;
    lastDraw_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Carriage return, the text, then erase whatever an older, longer line left.
    std::fprintf(stream_, "\r%s\033[K", FormatProgress(done_, total_, seconds).c_str());
    std::fflush(stream_);
    shown_ = true;
}

void ProgressLine::Clear()
{
    if (!shown_)
        return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
    shown_ = false;
}

} // namespace cli
