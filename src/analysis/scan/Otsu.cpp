/*
 * Computes Otsu's threshold over a 256-bin histogram in two passes. The first pass totals the
 * counts and the value-weighted sum. The second pass grows the class at or below t and scores each
 * split by count below times count above times the squared gap between the means.
 */
#include "analysis/scan/Otsu.h"

namespace scan {

int OtsuThreshold(const Histogram& histogram)
{
    double total = 0, weighted = 0;
    for (int v = 0; v < 256; ++v) {
        total += histogram[static_cast<std::size_t>(v)];
        weighted += static_cast<double>(v) * histogram[static_cast<std::size_t>(v)];
    }
    double below = 0, belowSum = 0, best = -1;
    int threshold = 0;
    for (int t = 0; t < 255; ++t) {
        below += histogram[static_cast<std::size_t>(t)];
        belowSum += static_cast<double>(t) * histogram[static_cast<std::size_t>(t)];
        const double above = total - below;
        // A split with an empty side is skipped, so a histogram with a single filled bin returns
        // 0.
        if (below == 0 || above == 0)
            continue;
        const double diff = belowSum / below - (weighted - belowSum) / above;
        const double between = below * above * diff * diff;
        if (between > best) {
            best = between;
            threshold = t;
        }
    }
    return threshold;
}

} // namespace scan
