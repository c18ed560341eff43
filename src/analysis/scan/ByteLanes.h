#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace scan {

// Byte-wide counters take at most this many additions before they are added
// into a wider count.
constexpr std::size_t ByteLaneLimit = 255;

// How many bytes of `row` pass `test` (a function of one byte). Blocks of 32
// bytes are counted in byte-wide lanes, which the compiler turns into one
// compare and one subtract per block; widening every byte to a 32-bit count
// costs several times more.
template <typename Test>
std::size_t CountBytes(std::span<const std::uint8_t> row, Test test)
{
    constexpr std::size_t block = 32;
    std::size_t count = 0, at = 0;
    while (row.size() - at >= block) {
        std::uint8_t lanes[block] = {};
        for (std::size_t blocks = 0; blocks < ByteLaneLimit && row.size() - at >= block; ++blocks, at += block)
            for (std::size_t j = 0; j < block; ++j)
                lanes[j] = static_cast<std::uint8_t>(lanes[j] + test(row[at + j]));
        for (const std::uint8_t lane : lanes)
            count += lane;
    }
    for (; at < row.size(); ++at)
        count += test(row[at]);
    return count;
}

} // namespace scan
