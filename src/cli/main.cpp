// linefinder-cli: finds the lines of text on page images and prints one JSON
// object per page, in input order.

#include "cli/AnnotationTargets.h"
#include "cli/BatchRunner.h"
#include "cli/CommandLine.h"
#include "cli/FileList.h"
#include "cli/PageProcessor.h"
#include "cli/ProgressLine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

// Appends the names listed in --files-from; false when the list cannot be read.
bool ReadListedFiles(const std::string& path, std::vector<std::string>& files)
{
    if (path == "-") {
        cli::ReadFileList(std::cin, files);
        return !std::cin.bad();
    }
    std::ifstream list(path);
    if (!list)
        return false;
    cli::ReadFileList(list, files);
    return !list.bad();
}

int DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    cli::ParsedCommandLine parsed = cli::ParseCommandLine(argc, argv);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options)
        return parsed.exitCode;
    cli::CliOptions& options = *parsed.options;

    if (options.filesFrom && !ReadListedFiles(*options.filesFrom, options.files)) {
        std::fprintf(stderr, "linefinder-cli: --files-from: Cannot open file %s\n", options.filesFrom->c_str());
        return 2;
    }

    cli::PageSettings settings;
    settings.analysis = {options.threshold, options.wholePage};
    settings.profile = options.profile;
    settings.overwritePictures = options.force;

    // The folder is made when missing; if it cannot be, each page says why
    // its picture cannot be written.
    std::vector<cli::AnnotationTarget> pictures;
    if (options.annotateDir) {
        std::error_code ignored;
        std::filesystem::create_directories(*options.annotateDir, ignored);
        pictures = cli::PlanAnnotations(options.files, *options.annotateDir);
    }

    bool anyFailed = false;
    const bool progressShown = isatty(STDERR_FILENO) == 1;
    // Results shown on the same terminal as the progress line go above it.
    const bool resultsShareTerminal = progressShown && isatty(STDOUT_FILENO) == 1;
    cli::ProgressLine progress(stderr, options.files.size(), progressShown);
    cli::RunBatch(
        options.files.size(), options.jobs > 0 ? options.jobs : DefaultJobs(),
        [&](std::size_t i) {
            return cli::ProcessPage(options.files[i], settings, pictures.empty() ? nullptr : &pictures[i]);
        },
        [&](cli::PageOutcome&& outcome) {
            if (resultsShareTerminal)
                progress.Print(stdout, outcome.out);
            else
                std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
            if (!outcome.err.empty())
                progress.Print(stderr, outcome.err);
            anyFailed = anyFailed || !outcome.err.empty();
            progress.PageDone();
        });
    progress.Finish();

    if (std::fflush(stdout) != 0) {
        std::perror("linefinder-cli: writing the results");
        return 1;
    }
    return anyFailed ? 1 : 0;
}
