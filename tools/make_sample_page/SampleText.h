#pragma once

#include <string>
#include <vector>

// One block of text on the sample page: its lines, their font and where
// they sit.
struct TextBlock {
    int left = 0;          // x of the text origin, in pixels
    int firstBaseline = 0; // y of the first line's baseline
    int pitch = 0;         // rows from one baseline to the next
    int pixelSize = 0;
    bool bold = false;
    int grey = 0;          // 0 black .. 254 the lightest ink
    std::vector<std::string> lines;
};

// The blocks of the bundled sample page, top to bottom. Their spacings are
// chosen so that the spacing threshold matters: lines closer than 10 blank
// rows, lines between 10 and 20 blank rows apart, and blocks further apart
// than that.
const std::vector<TextBlock>& SampleText();
