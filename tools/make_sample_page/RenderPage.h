#pragma once

#include "SampleText.h"

#include <QString>

#include <cstdint>
#include <vector>

// Renders the blocks with the font family `family` into a white page of
// width x height with anti-aliased text, and returns one grey level per
// pixel, top row first: 255 is white, anything darker is ink.
std::vector<std::uint8_t> RenderGreyPage(const std::vector<TextBlock>& blocks, const QString& family, int width,
                                         int height);
