#pragma once

#include "linefinder/Layout.h"
#include "cli/OutputPlan.h"
#include "linefinder/Lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Which analysis a page gets: the window's exact one, or the page analysis
// (scan, and auto, the default).
using AnalysisMethod = linefinder::Method;

// What the user asked for on the command line.
struct CliOptions {
    // --threshold when given; else each analysis's own (10 exact, 0 scan).
    std::optional<std::int32_t> threshold;
    AnalysisMethod method = AnalysisMethod::Auto;
    bool profile = false;
    bool wholePage = false;
    std::vector<std::string> files;       // FILE arguments, in order ("-" is stdin)
    std::vector<std::string> filesFrom;   // every --files-from PATH, in order ("-" is stdin)
    int jobs = 0;                         // 0: one per core
    int pdfDpi = 300;                     // --pdf-dpi
    std::vector<RequestedOutput> outputs; // the output options given, in the order of OutputKinds()
    CropFormat cropFormat = CropFormat::Png;
    linefinder::ImageReference imageReference = linefinder::ImageReference::Relative; // --image-path
    bool replaceExisting = false; // --force
    bool verbose = false;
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
