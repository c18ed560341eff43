#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scan {

// The first x in [x, end) whose byte of `row` is not `paper`, or `end`.
// Most bytes are paper, so they are passed over eight at a time.
template <typename Index>
Index SkipByte(const std::uint8_t* row, Index x, Index end, std::uint8_t paper)
{
    const std::uint64_t eightPaper = 0x0101010101010101ull * paper;
    for (; x + 8 <= end; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight != eightPaper)
            break;
    }
    while (x < end && row[x] == paper)
        ++x;
    return x;
}

// One past the last x in [floor, end) whose byte of `row` is not `paper`,
// or `floor`: SkipByte from the right.
template <typename Index>
Index SkipByteBack(const std::uint8_t* row, Index floor, Index end, std::uint8_t paper)
{
    const std::uint64_t eightPaper = 0x0101010101010101ull * paper;
    for (; end >= floor + 8; end -= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + end - 8, sizeof eight);
        if (eight != eightPaper)
            break;
    }
    while (end > floor && row[end - 1] == paper)
        --end;
    return end;
}

// The first x in [x, end) whose cell of `row` is ink (not 0), or `end`.
inline int SkipPaper(const std::uint8_t* row, int x, int end)
{
    return SkipByte(row, x, end, 0);
}

} // namespace scan
