#pragma once

#include "analysis/page/Blocks.h"
#include "analysis/scan/Components.h"

#include <cstdint>
#include <vector>

namespace page {

// What of the page's ink is not text, in plane cells.
struct NonText {
    std::vector<CellBox> pictures; // woodcuts, miniatures, decorated initials
    std::vector<CellBox> rules;    // column rules, lines between blocks
    std::vector<bool> marked;      // by component: part of a picture or a rule
    std::vector<bool> underlines;  // by component: an underline, kept with its line's text
};

// Pictures are components at least PictureSize text heights tall and wide
// and at least PictureFill inked over their box, with every component whose
// centre lies in one (a woodcut's fragments), but for lines of text chained
// by touching letters: read along their own slope, rows of letters parted
// by thinly inked rows at about a text height's pitch (TextRowValley,
// TextRowPitchLow, TextRowPitchHigh), which stay text; rules are components at least
// RuleLength text heights long whose ink, spread along that length, is at
// most RuleThickness thick (whatever the rule's slant) and whose box is
// straight (RuleWander, RuleSlant), with the thin pieces along one (a broken
// rule). Long thin strokes that are not straight are marked, but no rules,
// and so are nets (a ruling grid, a page's edge: NetSize, NetFill). A long
// thin component most of whose columns (rows, for a tall one) ink further
// apart than RuleThickness, in at least LetterStems stretches a text
// height, is letters joined serif to serif, and stays text.
NonText FindNonText(const scan::Components& found, std::int32_t textHeight);

} // namespace page
