#pragma once

// The files each page writes besides its JSON line, planned for the whole
// batch before any page is read.

#include "cli/AnnotationTargets.h"
#include "cli/CommandLine.h"

#include <vector>

namespace cli {

enum class OutputKind { Picture, PageXml, Alto, Hocr, LineImages };

struct KindTarget {
    OutputKind kind;
    AnnotationTarget target; // for LineImages, the pattern "<page>-NNN.<ext>"
};

using PageTargets = std::vector<KindTarget>;

// What replaces a page's extension in the name of each kind: ".png",
// ".xml", ".alto.xml", ".hocr", or "-NNN.png" / "-NNN.tif".
std::string SuffixOf(OutputKind kind, CropFormat cropFormat);

// The name of page `pageNumber` of a file of several pages: "-<N>" before
// the suffix ("out/scan.xml" -> "out/scan-2.xml", "out/scan-NNN.png" ->
// "out/scan-2-NNN.png"); `path` itself for 0, a file of one page.
std::string PathOfPage(const std::string& path, const std::string& suffix, int pageNumber);

// Whether the options ask for any file besides the JSON lines.
bool AnyOutputFiles(const CliOptions& options);

// Every output the options ask for, per page in input order, each kind in
// the order above.
std::vector<PageTargets> PlanPageOutputs(const CliOptions& options, const InputPages& pages);

} // namespace cli
