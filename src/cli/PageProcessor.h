#pragma once

#include "cli/BatchRunner.h"
#include "cli/OutputClaims.h"
#include "cli/OutputNames.h"
#include "cli/OutputPlan.h"
#include "cli/OutputFiles.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"

#include <string>
#include <vector>

namespace cli {

// How every page of the batch is read, analysed, reported and written:
// each option's value as the command line gives it (CommandLine.cpp), and
// the batch's shared objects.
struct PageSettings {
    // --threshold, --exact / --scan, --whole-page, --profile (scanRowCounts)
    linefinder::Options analysis;
    linefinder::ReadOptions reading;  // --pdf-dpi
    bool profile = false;             // --profile: "row_counts" in the JSON
    bool replaceExisting = false;     // --force
    bool verbose = false;             // --verbose: stderr also gives each failure's reason
    CropFormat cropFormat = CropFormat::Png; // --crop-format
    linefinder::ImageReference imageReference = linefinder::ImageReference::Relative; // --image-path
    // The output options given, in the order of OutputKinds() (none: only
    // the JSON lines).
    std::vector<RequestedOutput> outputs;
    // Shared by the batch: where files are written, and, with outputs, what
    // no output may replace and the names the batch's outputs claim.
    OutputFiles* outputFiles = nullptr;
    const InputPages* pages = nullptr;
    OutputClaims* claims = nullptr;
};

// Opens file `index` of the batch's `files` in the calling thread and gives
// the work of each of its pages: load, analyse and report it, and write its
// picture, layout files and line images. Each page of a multi-page file is
// a line of its own with "page": N, its files named with -<N> before their
// suffix (but hOCR: the file's one document, FileHocr.h), and fails alone; its pages may be read by any thread when the
// file is a regular one (each thread opens it for itself).
//
// Every output name of every page of the file is claimed when it is opened,
// in list order (waiting for the files before it), before any page is read:
// a page whose output would replace a page of the batch, take a name an
// earlier page claims, or replace an existing file without --force fails
// before it is read, and claims nothing. An output that cannot be written
// leaves the page its lines, with a "warning" saying why.
//
// A failure becomes the page's error: {"file", "error"} on stdout and
// "linefinder-cli: <file>: <message>" on stderr. Each thread keeps the
// page's buffers from one page to the next. `files` and `settings` must
// outlive the pages' work.
OpenedFile OpenPageFile(const std::vector<std::string>& files, std::size_t index, const PageSettings& settings);

} // namespace cli
