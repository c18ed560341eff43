/*
 * Runs the registered Google Benchmark benchmarks through a console reporter that also records
 * each one's real time per iteration. It then prints a table of ratios between named pairs. Times
 * are stored under the name before any "/", so benchmarks registered with run settings still match
 * the plain names given in the ratios.
 */
#include "support/RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {

// Keeps the real time per iteration of every run it passes to the console,
// by the benchmark's name without its "/..." run settings.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realTimes;

    // Errored runs and aggregate rows are skipped. A later run under the same name overwrites the
    // earlier time.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                realTimes[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    // An unrecognised flag ends the run with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-40s %-28s %8s %6s\n", "benchmark", "baseline", "ratio", "goal");
    for (const Ratio& r : ratios) {
        const auto a = reporter.realTimes.find(r.name);
        const auto b = reporter.realTimes.find(r.baseline);
        // A pair is left out of the table when either time is missing or the baseline's time is
        // not positive, which avoids dividing by zero.
        if (a == reporter.realTimes.end() || b == reporter.realTimes.end() || b->second <= 0)
            continue;
        const double ratio = a->second / b->second;
        // A goal counts as met when the ratio is at most the goal.
        if (r.goal > 0)
            std::printf("%-40s %-28s %8.2f %5.1fx %s\n", r.name.c_str(), r.baseline.c_str(), ratio,
                        r.goal, ratio <= r.goal ? "met" : "MISSED");
        else
            std::printf("%-40s %-28s %8.2f %6s\n", r.name.c_str(), r.baseline.c_str(), ratio, "-");
    }
    return 0;
}

} // namespace bench
