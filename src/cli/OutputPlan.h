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

// Whether the options ask for any file besides the JSON lines.
bool AnyOutputFiles(const CliOptions& options);

// Every output the options ask for, per page in input order, each kind in
// the order above.
std::vector<PageTargets> PlanPageOutputs(const CliOptions& options, const InputPages& pages);

} // namespace cli
