#pragma once

#include "CliProcess.h"
#include "TempDir.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Files holding "keep" under `dir`, each folder made, to see after a run
// whether they were replaced.
void MakeKeptFiles(const TempDir& dir, const std::vector<std::string>& files);

// Checks the run's JSON lines, one a page, against `outcomes`: "lines" (its
// lines, no warning), "error: TEXT" (that error) or "warning: TEXT" (its
// lines, `linesWhenWarned` of them where given, and that warning), and that
// the exit status is 1 exactly when a page failed or was warned about.
void ExpectPageOutcomes(const CliRun& run, const std::vector<std::string>& outcomes,
                        std::optional<std::size_t> linesWhenWarned = std::nullopt);
