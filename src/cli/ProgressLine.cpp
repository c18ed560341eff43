#include "cli/ProgressLine.h"

#include <cmath>

namespace cli {

namespace {

// Redraws are limited to this rate, so that a fast batch is not slowed by
// its terminal.
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string FormatDuration(double seconds)
{
    const auto total = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

} // namespace

std::string FormatProgress(std::size_t done, std::size_t total, double seconds)
{
    std::string text = std::to_string(done) + "/" + std::to_string(total) + " pages";
    if (done == 0 || seconds <= 0)
        return text;
    const double rate = static_cast<double>(done) / seconds;
    char figures[64];
    std::snprintf(figures, sizeof figures, ", %.1f pages/s", rate);
    text += figures;
    text += ", " + FormatDuration(static_cast<double>(total - done) / rate) + " left";
    return text;
}

ProgressLine::ProgressLine(std::FILE* stream, std::size_t total, bool enabled)
    : stream_(stream), total_(total), enabled_(enabled), start_(Clock::now()), lastDraw_(start_)
{
    Draw(true);
}

ProgressLine::~ProgressLine() { Finish(); }

void ProgressLine::Print(std::FILE* stream, const std::string& text)
{
    Clear();
    std::fputs(text.c_str(), stream);
    if (enabled_)
        std::fflush(stream);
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
    enabled_ = false;
}

void ProgressLine::Draw(bool force)
{
    if (!enabled_)
        return;
    const auto now = Clock::now();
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
