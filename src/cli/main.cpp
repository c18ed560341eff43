// linefinder-cli: finds the lines of text on page images and prints one JSON
// object per page, in input order.

#include "cli/BatchRunner.h"
#include "cli/CommandLine.h"
#include "cli/FileList.h"
#include "cli/OutputClaims.h"
#include "cli/OutputNames.h"
#include "cli/OutputPlan.h"
#include "cli/PageProcessor.h"
#include "cli/OutputFiles.h"
#include "cli/ProgressLine.h"
#include "cli/ResultStream.h"
#include "cli/StopSignals.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

unsigned Cores()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

// One thread per core by default; more than four per core is never useful
// and only risks the system's thread limit, so larger values are capped.
int Jobs(int asked)
{
    const int most = static_cast<int>(4 * Cores());
    return asked > 0 ? std::min(asked, most) : static_cast<int>(Cores());
}

std::string SystemText(int error)
{
    char text[256];
    return strerror_r(error, text, sizeof text);
}

// The message of a list that cannot be read, with the reason where the text
// does not already hold it.
std::string ListFailure(const Exception& e)
{
    return e.Reason().empty() ? e.Message() : e.Message() + ": " + e.Reason();
}

// Opens descriptors 0 to 2 on /dev/null where they are closed, so that no
// file or pipe the program opens takes one of them (its results would go
// there).
void OpenStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    cli::ParsedCommandLine parsed = cli::ParseCommandLine(argc, argv);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options) {
        if (!parsed.out.empty() && cli::ResultStream(STDOUT_FILENO).Write(parsed.out) != 0)
            return 1;
        return parsed.exitCode;
    }
    cli::CliOptions& options = *parsed.options;

    // A closed stdout is reported as a failed write, not by dying silently.
    std::signal(SIGPIPE, SIG_IGN);
    const bool progressShown = cli::ShowsProgress(STDOUT_FILENO, STDERR_FILENO);
    cli::ResultStream results(STDOUT_FILENO);
    cli::OutputFiles outputFiles;
    // On SIGINT or SIGTERM: the line being written is finished and no other
    // follows, no picture is left half-written, and pages still being worked
    // on (perhaps blocked for ever) are not waited for.
    const auto stopNow = [&](int signal) {
        results.Close();
        outputFiles.Abandon();
        if (progressShown)
            [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, "\r\033[K", 4);
        _exit(128 + signal);
    };
    cli::StopSignals stopSignals(stopNow);

    try {
        for (const std::string& list : options.filesFrom)
            cli::ReadFileList(list, options.files);
    } catch (const Exception& e) {
        if (const int signal = cli::StopSignals::Caught())
            stopNow(signal);
        std::fprintf(stderr, "linefinder-cli: --files-from: %s\n", ListFailure(e).c_str());
        return 2;
    }

    cli::PageSettings& settings = options.page;
    settings.outputFiles = &outputFiles;
    // The pages are looked up on disk only when some file is to be written.
    std::optional<cli::InputPages> inputPages;
    std::optional<cli::OutputClaims> claims;
    if (!settings.outputs.empty()) {
        settings.pages = &inputPages.emplace(options.files);
        std::vector<std::string> folders;
        for (const cli::RequestedOutput& output : settings.outputs)
            folders.push_back(output.dir);
        settings.claims = &claims.emplace(options.files, folders);
    }

    cli::PageCounts counts;
    int writeError = 0;
    const auto started = std::chrono::steady_clock::now();
    cli::ProgressLine progress(stderr, options.files.size(), progressShown);
    const bool complete = cli::RunBatch(
        options.files.size(), Jobs(options.jobs),
        [&](std::size_t i) { return cli::OpenPageFile(options.files, i, settings); },
        [&](cli::PageOutcome&& outcome) {
            writeError = results.Write(outcome.out);
            if (writeError != 0)
                return false;
            if (!outcome.err.empty())
                progress.Print(outcome.err);
            counts += outcome.counts;
            if (outcome.endsFile)
                progress.PageDone();
            return true;
        },
        stopSignals.Token());
    progress.Finish();

    if (!complete) {
        if (const int signal = cli::StopSignals::Caught())
            stopNow(signal);
        // Pages still being worked on are not waited for either.
        outputFiles.Abandon();
        std::fprintf(stderr, "linefinder-cli: cannot write the results: %s\n", SystemText(writeError).c_str());
        _exit(1);
    }
    // On a terminal, what the batch came to, after the last result.
    if (isatty(STDERR_FILENO) == 1) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "linefinder-cli: %s\n", cli::FormatSummary(counts, seconds).c_str());
    }
    return counts.AnyFailed() ? 1 : 0;
}
