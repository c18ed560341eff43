// Peak memory of decoding a PNG page and analysing it, against its grey
// plane: bench_scan_memory [PAGE.png]. Reads the process's high-water mark
// (VmHWM) before and after.

#include "PngGrey.h"
#include "support/SamplePage.h"

#include "analysis/page/LayoutAnalysis.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long HighWaterKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        std::getline(status, key);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : LINEFINDER_SCAN_SPEED_PAGE;
    const long before = HighWaterKiB();
    std::size_t plane = 0, lines = 0;
    {
        const scanbench::GreyPage page = scanbench::DecodePngGrey(bench::ReadWholeFile(path));
        plane = page.bytes.size();
        lines = page::AnalysePage(page.View(), 0).lines.size();
    }
    const long peak = HighWaterKiB();
    const double ratio = (peak - before) * 1024.0 / static_cast<double>(plane);
    std::printf("%zu lines; peak memory of decode and analysis %.1f MiB, grey plane %.1f MiB: %.2fx (goal 4x, %s)\n",
                lines, (peak - before) / 1024.0, plane / 1048576.0, ratio, ratio <= 4.0 ? "met" : "MISSED");
    return 0;
}
