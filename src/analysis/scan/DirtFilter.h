#pragma once

#include "analysis/scan/Components.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/Tuning.h"

#include <cstdint>
#include <vector>

namespace scan {

// The size of the page's text, judged from its own components.
struct TextSize {
    std::int32_t height = 0; // typical component height, in plane cells
    std::int64_t area = 0;   // typical component area, in plane cells
    // Components at least LetterFraction of the text height tall: letters,
    // where dirt that survives as ink is lower.
    std::vector<Component> letters;
};

// Stage two: measures the page's text and clears from the plane every
// component whose width and height are both below SpeckFraction of the text
// height. The text height is the median height of the components at least
// SpeckFraction of a first estimate tall, that estimate the median height
// with each component weighted by its area (so that a swarm of specks
// cannot move it); the area is that weighted median of the areas. Both
// leave out components taller than PictureFraction of the plane (a
// woodcut, a dark border), which would outweigh the letters.
// `specks`, when given, receives the boxes of the components cleared.
TextSize RemoveSpecks(InkGrid& plane, std::vector<Component>* specks = nullptr);

// The same with the plane's components `found` given, which lose the
// specks as the plane does (as FindComponents of the cleared plane).
TextSize RemoveSpecks(InkGrid& plane, Components& found, std::vector<Component>* specks = nullptr);

} // namespace scan
