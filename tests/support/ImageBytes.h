#pragma once

// A decoded image's pixels as flat lists, top row first, for tests to
// compare with what they expect: its colours, its stored bytes and its
// analysis bytes.

#include "analysis/InkBytes.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageColours.h"

#include <cstdint>
#include <vector>

inline std::vector<Pixel> AllColours(const Image& image)
{
    std::vector<Pixel> colours(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        ReadColours(image, y, 0,
                    std::span(colours).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                                               static_cast<std::size_t>(image.width)));
    return colours;
}

// The stored bytes without row padding: the indices of an indexed image.
inline std::vector<std::uint8_t> AllStoredBytes(const Image& image)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < image.height; ++y)
        bytes.insert(bytes.end(), image.Row(y).begin(), image.Row(y).end());
    return bytes;
}

inline std::vector<std::uint8_t> AllInkBytes(const Image& image)
{
    const analysis::AnalysisBytes ink = analysis::InkBytes(image);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < ink.Height(); ++y)
        bytes.insert(bytes.end(), ink.Row(y).begin(), ink.Row(y).end());
    return bytes;
}
