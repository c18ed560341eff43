#pragma once

#include <cstddef>

// Counts the bytes held through the global operator new of this test
// program, and the most held at once since the last reset.
namespace allocation {

std::size_t Current();
std::size_t Peak();
void ResetPeak(); // peak := current

} // namespace allocation
