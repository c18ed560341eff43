#pragma once

#include <cstdint>
#include <cstring>

namespace scan {

// The first x in [x, end) whose cell of `row` is ink (not 0), or `end`.
// Most cells are paper, so they are passed over eight at a time.
inline int SkipPaper(const std::uint8_t* row, int x, int end)
{
    for (; x + 8 <= end; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight != 0)
            break;
    }
    while (x < end && !row[x])
        ++x;
    return x;
}

} // namespace scan
