#pragma once

#include <cstdint>

// The rectangle record: four signed 32-bit integers. As a drawing rectangle
// its right and bottom edges are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};
