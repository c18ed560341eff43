#pragma once

#include "cli/PageProcessor.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// What the user asked for on the command line: the batch's files and
// threads, and the settings every page runs with (all but the batch's
// shared objects, which the program sets: PageSettings::outputFiles, pages
// and claims).
struct CliOptions {
    std::vector<std::string> files;     // FILE arguments, in order ("-" is stdin)
    std::vector<std::string> filesFrom; // every --files-from PATH, in order ("-" is stdin)
    int jobs = 0;                       // 0: one per core
    PageSettings page;
};

// The outcome of parsing: either options to run with, or an exit status with
// the text to print first (on stdout for --help, on stderr otherwise).
struct ParsedCommandLine {
    std::optional<CliOptions> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace cli
