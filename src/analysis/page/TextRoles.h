#pragma once

#include "analysis/page/PageRegions.h"

#include <span>

namespace page {

// Sets the role of the text regions of `result` (its regions all text, in
// reading order, each with its lines; those already marginalia are kept),
// from the page's layout. Lengths in text heights (`textHeight` pixels), a
// line's height its own, set against the body's (the median line of the
// regions of several lines); a region's column the span of the nearest
// other region of several lines below it (the text it heads), else above
// it, from the first quartile of its lines' left ends to the third of
// their right ends. A region is below another when its top is below the
// other's middle and its bottom below the other's bottom.
// - Headings: a run of at most HeadingLines lines centred (HeadingIndent,
//   HeadingCentring) in a region's span above a line that is not, opening
//   the region or, each at most ShortLineWidth wide, inside it, is split
//   off as a region of its own; a region of at most HeadingLines lines,
//   each centred in its column or HeadingSize times the body's height,
//   with text below it, is a heading (unless the header).
// - A one-line region above all the others is the running header, or the
//   page number when at most ShortLineWidth wide, unless its line is of
//   HeadingSize or over an underline (`underlines`: the page's underlines,
//   in pixels) reaching across TitleUnderlineCover of it, with text below
//   it (a title: a heading when centred, else a paragraph; a wider one
//   beside a page number on its row is the header whatever its height; on
//   such a row the others' tops need only lie below its middle); a short
//   one below all the others is the catch-word when it ends within
//   CatchWordReach of the text's right edge or right of another short one
//   on its row, else the signature mark unless it starts
//   within CatchWordReach of the text's left edge. A region's last line
//   below the rest of the page, short, starting in the right half of the
//   region's span or centred in it, is split off.
// - A one-line region at most ShortLineWidth of its own letters' heights
//   wide (at least text heights), with no text above it across its span,
//   running out past the edge of the column it stands over, is the page
//   number (a number written large at a column's head).
// - A note in the margin of one short line, level with a one-line region
//   of the text, both above the rest of the text, is the page number.
// - The lowest region of several lines in its column, with text above it,
//   is a footnote when its lines are lower than the body's: FootnoteRuled
//   of it under a rule (`rules`: the page's rules, wider than tall, in
//   pixels) between it and the text above, FootnoteUnruled without.
// - Every other text region is a paragraph.
void SetTextRoles(PageResult& result, std::span<const PixelBox> rules, std::span<const PixelBox> underlines,
                  double textHeight);

} // namespace page
