/*
 * Suggests the known option nearest to a mistyped one, first by a unique prefix and then by a
 * bounded edit distance.
 */
#include "cli/ClosestOption.h"

#include <algorithm>
#include <cstddef>

namespace cli {

namespace {

// Levenshtein distance: insertions, deletions and substitutions.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    // One row of the distance table is enough: `diagonal` keeps the previous row's value at j-1
    // before it is overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string ClosestOption(const std::string& given, const std::vector<std::string>& known)
{
    // "--" alone or a single dash begin every long option: no guess from those.
    if (given.size() > 2) {
        std::vector<std::string> begun;
        std::copy_if(known.begin(), known.end(), std::back_inserter(begun),
                     [&](const std::string& name) { return name.starts_with(given); });
        // Two or more matches are ambiguous and fall through to the distance search.
        if (begun.size() == 1)
            return begun.front();
    }
    // For "--thresh" (8 characters) 8/3 is 2, so at most 2 edits; starting bestDistance above that
    // keeps farther names out, and the strict < keeps the first of equals.
    const std::size_t allowed = std::max<std::size_t>(2, given.size() / 3);
    std::string best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& name : known) {
        const std::size_t distance = EditDistance(given, name);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace cli
