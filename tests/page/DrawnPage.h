#pragma once

// Small grey pages drawn for the page analysis's tests: paper, rows of
// letter-sized blocks, frames, rules and pictures.

#include "analysis/scan/GreyView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pagetest {

struct DrawnPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    DrawnPage(int w, int h, std::uint8_t paper = 255) : width(w), height(h), pixels(std::size_t(w) * h, paper) {}

    scan::GreyView View() const { return {pixels.data(), width, height, std::size_t(width)}; }

    // Fills x0 .. x1 - 1, y0 .. y1 - 1 (clipped) with `grey`.
    DrawnPage& Fill(int x0, int y0, int x1, int y1, std::uint8_t grey = 0)
    {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            std::fill(pixels.begin() + std::ptrdiff_t(y) * width + std::max(0, x0),
                      pixels.begin() + std::ptrdiff_t(y) * width + std::min(width, x1), grey);
        return *this;
    }

    // A line of text: letters 6 x 10 pixels (6 x `high`), 3 apart, words of
    // five letters 9 apart, from x0 to at most x1, top at y.
    DrawnPage& Text(int x0, int x1, int y, int high = 10)
    {
        for (int x = x0, letter = 0; x + 6 <= x1; ++letter) {
            Fill(x, y, x + 6, y + high);
            x += letter % 5 == 4 ? 15 : 9;
        }
        return *this;
    }

    // A line of text along `bottom` (the row below the letters at column
    // x): letters 6 pixels wide and 10 tall, 3 apart, words of five letters
    // 9 apart, from x0 to at most x1; every third letter reaches
    // `descender` rows lower. Letters stand column by column on the line,
    // so a sloping or bent line bends them with it.
    template <class Bottom>
    DrawnPage& LineAlong(int x0, int x1, Bottom bottom, int descender = 0)
    {
        const std::vector<int> starts = LetterStarts(x0, x1);
        for (std::size_t letter = 0; letter < starts.size(); ++letter)
            for (int c = starts[letter]; c < starts[letter] + 6; ++c) {
                const int below = bottom(c);
                Fill(c, below - 10, c + 1, below + (letter % 3 == 1 ? descender : 0));
            }
        return *this;
    }

    // Where LineAlong's letters start.
    static std::vector<int> LetterStarts(int x0, int x1)
    {
        std::vector<int> starts;
        for (int x = x0, letter = 0; x + 6 <= x1; ++letter) {
            starts.push_back(x);
            x += letter % 5 == 4 ? 15 : 9;
        }
        return starts;
    }

    // `lines` lines of text 16 pixels apart from row y (6 blank rows
    // between), or of letters `high` tall, high + 6 apart.
    DrawnPage& Column(int x0, int x1, int y, int lines, int high = 10)
    {
        for (int i = 0; i < lines; ++i)
            Text(x0, x1, y + (high + 6) * i, high);
        return *this;
    }
};

} // namespace pagetest
