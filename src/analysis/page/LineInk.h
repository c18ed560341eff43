#pragma once

#include "analysis/page/LinePath.h"
#include "analysis/scan/Components.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// One block's ink on its own plane: the plane (1 ink), its components'
// runs (InkRun::component indexes `components`) and boxes, and the specks
// the dirt filter took from around it (boxes), all in the plane's cells.
struct BlockPlaneInk {
    const scan::InkGrid* plane = nullptr;
    std::vector<scan::InkRun> runs;
    std::vector<scan::Component> components;
    std::vector<scan::Component> specks;
};

// A line in one column of the plane: its ink's rows top .. bottom (top >
// bottom: none), the rows of the band the profile gave it, and the lowest
// row of its letters' ink within the band (letters: components at least
// LetterFraction of the text height tall; below bandTop: none), where its
// baseline is read, and how many rows the lines' ink lies below their
// bands there (where they bend off their paths).
struct ColumnInk {
    std::int32_t top, bottom;
    std::int32_t bandTop, bandBottom;
    std::int32_t letterBottom;
    std::int32_t lean;
};

inline bool HasLetter(const ColumnInk& c) { return c.letterBottom >= c.bandTop; }

inline bool HasInk(const ColumnInk& c) { return c.top <= c.bottom; }

// A line column by column of its block's plane: columns first .. last
// (its band's and its ink's, which may reach past the plane's sides),
// `columns[x - first]`. Empty (first > last) where no ink joined the line.
struct LineInk {
    std::int32_t first = 0, last = -1;
    std::vector<ColumnInk> columns;
};

// The ink of each of the block's lines (ScanLine boxes and their bands,
// `paths`, in the plane's page pixels, `factor` pixels a cell), read along
// the lines' mean path (their skew or their bend), strip by strip moved to
// follow the ink where it bends off the paths (InkStrip). Each line's core
// is the rows of its band where the ink across the lines reaches CoreLevel
// of the band's highest row. A
// component joins the line whose core it crosses (CoreCover of its rows;
// else the core it crosses most); one that crosses several lines' cores is
// cut between each two along the path of least ink from one core to the
// next; one that inks no core, and each speck, joins the line whose core is
// nearest (JoinDistance, distances below a core counting BelowCore times),
// all within JoinReach of the line's ends. Other ink joins no line.
std::vector<LineInk> AssignLineInk(const BlockPlaneInk& ink, const std::vector<scan::ScanLine>& lines,
                                   std::span<const LinePath> paths, int factor, double textHeight);

} // namespace page
