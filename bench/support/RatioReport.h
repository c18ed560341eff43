#pragma once

#include <string>
#include <vector>

namespace bench {

// A benchmark measured against a baseline of the same run, with the ratio
// it should stay within (0: no goal, the ratio is only shown).
struct Ratio {
    std::string name;
    std::string baseline;
    double goal;
};

// Runs the registered benchmarks with the console reporter, then prints each
// ratio's real-time figure against its goal. Returns the process exit code.
int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace bench
