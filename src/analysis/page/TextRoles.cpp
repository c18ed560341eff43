#include "analysis/page/TextRoles.h"

#include "analysis/page/PageTuning.h"
#include "analysis/scan/OrderStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace page {

namespace {

// A span of columns, both ends included.
struct Span {
    std::int32_t left = 0, right = -1;
    bool Empty() const { return right < left; }
};

bool Overlaps(const PixelBox& a, const PixelBox& b)
{
    return a.left <= b.right && b.left <= a.right;
}

// The height of a line across its run: its rectangle's side where it has
// one (a slanting line's box is taller), else its box.
double LineHeight(const scan::ScanLine& line)
{
    if (line.hasPolygon)
        return std::hypot(line.polygon[3].x - line.polygon[0].x, line.polygon[3].y - line.polygon[0].y);
    return line.bottom - line.top + 1;
}

// Whether box a lies below box b: a's top below b's middle and its bottom
// below b's (boxes of a skewed page overlap by the skew across their
// width).
bool Below(const PixelBox& a, const PixelBox& b)
{
    return 2 * a.top > b.top + b.bottom && a.bottom > b.bottom;
}

double MedianOrZero(std::vector<double> values)
{
    return values.empty() ? 0.0 : scan::Median(std::move(values));
}

class Roles {
public:
    Roles(PageResult& result, std::span<const PixelBox> rules, std::span<const PixelBox> underlines,
          double textHeight)
        : result_(result), rules_(rules), underlines_(underlines), textHeight_(textHeight)
    {
    }

    void Run()
    {
        body_ = BodyHeight();
        SplitHeadingsAndFoot();
        std::vector<std::size_t> main;
        for (std::size_t r = 0; r < result_.regions.size(); ++r)
            if (result_.regions[r].role != TextRole::Marginalia)
                main.push_back(r);
        if (main.empty())
            return;
        text_ = {result_.regions[main.front()].box.left, result_.regions[main.front()].box.right};
        for (const std::size_t r : main) {
            text_.left = std::min(text_.left, result_.regions[r].box.left);
            text_.right = std::max(text_.right, result_.regions[r].box.right);
        }
        for (const std::size_t r : main)
            if (result_.regions[r].role == TextRole::Unknown)
                result_.regions[r].role = RoleOf(r, main);
        for (std::size_t r = 0; r < result_.regions.size(); ++r)
            if (NumberInTheMargin(r, main))
                result_.regions[r].role = TextRole::PageNumber;
    }

private:
    const scan::ScanLine& Line(std::size_t i) const { return result_.lines[i].line; }

    double BodyHeight() const
    {
        std::vector<double> heights, all;
        for (const PageRegion& r : result_.regions)
            for (const std::size_t i : r.lines) {
                all.push_back(LineHeight(Line(i)));
                if (r.lines.size() > 1 && r.role != TextRole::Marginalia)
                    heights.push_back(all.back());
            }
        return MedianOrZero(heights.empty() ? all : heights);
    }

    // The span of the column that region r stands in: that of the nearest
    // other main region of several lines below it across the same columns
    // (the text it heads), else above it; empty when there is none.
    Span ColumnOf(std::size_t r) const
    {
        const PageRegion& region = result_.regions[r];
        const PageRegion* below = nullptr;
        const PageRegion* above = nullptr;
        for (const PageRegion& other : result_.regions) {
            if (&other == &region || other.lines.size() < 2 || other.role == TextRole::Marginalia || !Overlaps(other.box, region.box))
                continue;
            if (Below(other.box, region.box) && (!below || other.box.top < below->box.top))
                below = &other;
            if (Below(region.box, other.box) && (!above || other.box.bottom > above->box.bottom))
                above = &other;
        }
        const PageRegion* column = below ? below : above;
        return column ? SpanOf(column->lines, 0, column->lines.size()) : Span{};
    }

    // The span that the lines first .. end - 1 of a region fill: from the
    // first quartile of their left ends to the third quartile of their
    // right ends (ragged lines of verse reach the column's edge in a
    // quarter of them; a line running out past it, a mark in the margin
    // and an indent leave it), or their box's span when they are fewer
    // than three.
    Span SpanOf(const std::vector<std::size_t>& lines, std::size_t first, std::size_t end) const
    {
        if (end - first < 3) {
            const PixelBox box = BoxOf(lines, first, end);
            return {box.left, box.right};
        }
        std::vector<std::int32_t> lefts, rights;
        for (std::size_t k = first; k < end; ++k) {
            lefts.push_back(Line(lines[k]).left);
            rights.push_back(-Line(lines[k]).right);
        }
        return {scan::NthSmallest(lefts, lefts.size() / 4), -scan::NthSmallest(rights, rights.size() / 4)};
    }

    // Whether the line stands in the middle of the column, indented on
    // both sides.
    bool Centred(const scan::ScanLine& line, const Span& column) const
    {
        if (column.Empty())
            return false;
        const double left = line.left - column.left, right = column.right - line.right;
        return left >= HeadingIndent * textHeight_ && right >= HeadingIndent * textHeight_ &&
               std::abs(left - right) <= HeadingCentring * (left + right);
    }

    bool Short(const scan::ScanLine& line) const { return line.right - line.left + 1 <= ShortLineWidth * textHeight_; }

    bool Larger(const scan::ScanLine& line) const { return LineHeight(line) >= HeadingSize * body_; }

    // Splits the runs of centred lines (HeadingRuns) and a closing foot
    // line (FootLine) off their regions, as regions of their own (RoleOf
    // tells a heading from a header, a catch-word from a signature mark).
    void SplitHeadingsAndFoot()
    {
        std::vector<PageRegion> regions;
        for (std::size_t r = 0; r < result_.regions.size(); ++r) {
            PageRegion& region = result_.regions[r];
            std::vector<std::size_t> starts = HeadingRuns(r);
            const std::size_t count = region.lines.size();
            if (FootLine(r) && (starts.empty() || starts.back() < count - 1))
                starts.push_back(count - 1);
            if (starts.empty()) {
                regions.push_back(std::move(region));
                continue;
            }
            starts.insert(starts.begin(), 0);
            starts.push_back(count);
            for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                if (starts[k] == starts[k + 1])
                    continue;
                PageRegion piece = Piece(region, starts[k], starts[k + 1]);
                if (starts[k + 1] - starts[k] > static_cast<std::size_t>(HeadingLines)) {
                    piece.box.left = region.box.left; // the block's ink beside its lines
                    piece.box.right = region.box.right;
                }
                regions.push_back(std::move(piece));
            }
        }
        result_.regions = std::move(regions);
        for (std::size_t r = 0; r < result_.regions.size(); ++r)
            for (const std::size_t i : result_.regions[r].lines)
                result_.lines[i].region = r;
    }

    // A region of the lines first .. end - 1 of `region`.
    PageRegion Piece(const PageRegion& region, std::size_t first, std::size_t end) const
    {
        PageRegion piece{region.kind, TextRole::Unknown, BoxOf(region.lines, first, end), {}};
        piece.lines.assign(region.lines.begin() + static_cast<std::ptrdiff_t>(first),
                           region.lines.begin() + static_cast<std::ptrdiff_t>(end));
        return piece;
    }

    // Whether region r's last line stands below the rest of the page, a
    // short line that is no paragraph's last: starting in the right half of
    // the region's span (a catch-word, or a signature mark set right of the
    // middle), or centred in it (a signature mark).
    bool FootLine(std::size_t r) const
    {
        const PageRegion& region = result_.regions[r];
        if (region.role == TextRole::Marginalia || region.lines.size() < 2)
            return false;
        const scan::ScanLine& last = Line(region.lines.back());
        const PixelBox lastBox{last.left, last.top, last.right, last.bottom};
        const scan::ScanLine& before = Line(region.lines[region.lines.size() - 2]);
        if (!Short(last) || !Below(lastBox, {before.left, before.top, before.right, before.bottom}))
            return false;
        const Span span = SpanOf(region.lines, 0, region.lines.size() - 1);
        if (2 * last.left < span.left + span.right && !Centred(last, span))
            return false;
        for (std::size_t o = 0; o < result_.regions.size(); ++o)
            if (o != r && result_.regions[o].role != TextRole::Marginalia && !Below(lastBox, result_.regions[o].box))
                return false;
        return true;
    }

    // Where the runs of lines centred in region r's span begin and end
    // (each a run of at most HeadingLines with a line that is not centred
    // below it; inside the region, lines at most ShortLineWidth wide, such
    // as a section's number), in order; a run opening the region begins no
    // piece.
    std::vector<std::size_t> HeadingRuns(std::size_t r) const
    {
        const PageRegion& region = result_.regions[r];
        std::vector<std::size_t> starts;
        if (region.role == TextRole::Marginalia || region.lines.size() < 2)
            return starts;
        const Span column = SpanOf(region.lines, 0, region.lines.size());
        for (std::size_t first = 0; first < region.lines.size();) {
            std::size_t end = first;
            while (end < region.lines.size() && Centred(Line(region.lines[end]), column) &&
                   (first == 0 || Short(Line(region.lines[end]))))
                ++end;
            if (end > first && end < region.lines.size() && end - first <= static_cast<std::size_t>(HeadingLines)) {
                if (first > 0)
                    starts.push_back(first);
                starts.push_back(end);
            }
            first = std::max(end, first + 1);
        }
        return starts;
    }

    PixelBox BoxOf(const std::vector<std::size_t>& lines, std::size_t first, std::size_t end) const
    {
        const scan::ScanLine& start = Line(lines[first]);
        PixelBox box{start.left, start.top, start.right, start.bottom};
        for (std::size_t k = first + 1; k < end; ++k) {
            const scan::ScanLine& l = Line(lines[k]);
            box = {std::min(box.left, l.left), std::min(box.top, l.top), std::max(box.right, l.right),
                   std::max(box.bottom, l.bottom)};
        }
        return box;
    }

    TextRole RoleOf(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        // A one-line region on the same row as region, or one wholly below
        // (above) it.
        const auto sameRow = [&](const PageRegion& o) {
            return o.lines.size() == 1 && o.box.top <= region.box.bottom && region.box.top <= o.box.bottom;
        };
        const auto all = [&](auto test) {
            return std::all_of(main.begin(), main.end(), [&](std::size_t o) {
                return o == r || sameRow(result_.regions[o]) || test(result_.regions[o]);
            });
        };
        const auto any = [&](auto test) {
            return std::any_of(main.begin(), main.end(), [&](std::size_t o) {
                return o != r && Overlaps(result_.regions[o].box, region.box) && test(result_.regions[o]);
            });
        };
        // Above all the others; on a row with another one-line region (a
        // page number beside the running title), the others' tops below
        // its middle (the first line's ascenders reach up between them).
        const bool onRow = std::any_of(main.begin(), main.end(),
                                       [&](std::size_t o) { return o != r && sameRow(result_.regions[o]); });
        const bool top = main.size() > 1 && all([&](const PageRegion& o) {
                             return region.box.bottom < o.box.top || (onRow && Below(o.box, region.box));
                         });
        const bool bottom = main.size() > 1 && all([&](const PageRegion& o) { return Below(region.box, o.box); });
        const bool textBelow = any([&](const PageRegion& o) { return Below(o.box, region.box); });
        const bool textAbove = any([&](const PageRegion& o) { return Below(region.box, o.box); });
        if (region.lines.size() == 1) {
            const bool isShort = region.box.right - region.box.left + 1 <= ShortLineWidth * textHeight_;
            // Beside the page number on its row, a line opening the page
            // longer than a page number is the running title whatever its
            // height.
            const bool besideNumber = std::any_of(main.begin(), main.end(), [&](std::size_t o) {
                const PageRegion& other = result_.regions[o];
                return o != r && sameRow(other) && other.box.right - other.box.left + 1 <= ShortLineWidth * textHeight_;
            });
            if (top && !isShort && besideNumber)
                return TextRole::Header;
            if (top && !(textBelow && (Larger(Line(region.lines.front())) || UnderlinedTitle(r))))
                return isShort && !RunningTitle(r, main) ? TextRole::PageNumber : TextRole::Header;
            // The catch-word ends the foot row: at the text's right edge,
            // or right of the signature mark on its row.
            const bool markLeft = std::any_of(main.begin(), main.end(), [&](std::size_t o) {
                const PageRegion& other = result_.regions[o];
                return o != r && sameRow(other) && other.box.right < region.box.left &&
                       other.box.right - other.box.left + 1 <= ShortLineWidth * textHeight_;
            });
            if (bottom && isShort && (markLeft || text_.right - region.box.right <= CatchWordReach * textHeight_))
                return TextRole::CatchWord;
            if (bottom && isShort && region.box.left - text_.left > CatchWordReach * textHeight_)
                return TextRole::SignatureMark;
        }
        if (region.lines.size() == 1 && NumberOverColumn(r, main))
            return TextRole::PageNumber;
        if (textBelow && region.lines.size() <= static_cast<std::size_t>(HeadingLines)) {
            const Span column = ColumnOf(r);
            if (std::all_of(region.lines.begin(), region.lines.end(),
                            [&](std::size_t i) { return Centred(Line(i), column) || Larger(Line(i)); }))
                return TextRole::Heading;
        }
        if (region.lines.size() > 1 && textAbove && IsFootnote(r, main))
            return TextRole::Footnote;
        return TextRole::Paragraph;
    }

    // Whether the one-line region r, short in its own letters' height (at
    // most ShortLineWidth of them: a number written large), is a page
    // number standing over a column: no text above it across its span, and
    // running out past the column's edge (a heading over it lies within it).
    bool NumberOverColumn(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        const Span column = ColumnOf(r);
        const scan::ScanLine& line = Line(region.lines.front());
        const double height = std::max(LineHeight(line), textHeight_);
        if (line.right - line.left + 1 > ShortLineWidth * height || column.Empty() ||
            (region.box.left >= column.left && region.box.right <= column.right))
            return false;
        return std::none_of(main.begin(), main.end(), [&](std::size_t o) {
            return o != r && Overlaps(result_.regions[o].box, region.box) && Below(region.box, result_.regions[o].box);
        });
    }

    // Whether region r, a note in the margin of one short line, is the page
    // number out past the column on the running title's row: beside a
    // one-line region of the text, both above the rest of the text.
    bool NumberInTheMargin(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        if (region.role != TextRole::Marginalia || region.lines.size() != 1 || !Short(Line(region.lines.front())))
            return false;
        const auto onRow = [&](const PageRegion& o) {
            return o.lines.size() == 1 && o.box.top <= region.box.bottom && region.box.top <= o.box.bottom;
        };
        bool beside = false;
        for (const std::size_t o : main) {
            const PageRegion& other = result_.regions[o];
            if (onRow(other))
                beside = true;
            else if (other.box.top <= region.box.bottom || !Below(other.box, region.box))
                return false;
        }
        return beside;
    }

    // Whether the one-line region r, short and above the text, is a running
    // title beside the page number: centred over its column, with another
    // one-line region on its row (the page number at the corner).
    bool RunningTitle(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        const bool besideAnother = std::any_of(main.begin(), main.end(), [&](std::size_t o) {
            const PageRegion& other = result_.regions[o];
            return o != r && other.lines.size() == 1 && other.box.top <= region.box.bottom &&
                   region.box.top <= other.box.bottom;
        });
        return besideAnother && Centred(Line(region.lines.front()), ColumnOf(r));
    }

    // Whether the one-line region r is a title: its line over an underline
    // (in the lower half of the line's box, which holds it) reaching across
    // at least TitleUnderlineCover of it.
    bool UnderlinedTitle(std::size_t r) const
    {
        const scan::ScanLine& line = Line(result_.regions[r].lines.front());
        return std::any_of(underlines_.begin(), underlines_.end(), [&](const PixelBox& u) {
            const std::int32_t across = std::min(u.right, line.right) - std::max(u.left, line.left) + 1;
            return across >= TitleUnderlineCover * (line.right - line.left + 1) &&
                   2 * u.top >= line.top + line.bottom && u.top <= line.bottom;
        });
    }

    // Region r (several lines, text above it) is the lowest of its column
    // and its lines are lower than the body's, under a rule or much lower.
    bool IsFootnote(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        std::vector<double> heights;
        for (const std::size_t i : region.lines)
            heights.push_back(LineHeight(Line(i)));
        const double height = MedianOrZero(heights);
        if (height > FootnoteRuled * body_)
            return false;
        std::int32_t above = -1; // the bottom of the lowest text above it
        for (const std::size_t o : main) {
            const PageRegion& other = result_.regions[o];
            if (o == r || !Overlaps(other.box, region.box))
                continue;
            if (other.lines.size() > 1 && Below(other.box, region.box))
                return false;
            if (Below(region.box, other.box))
                above = std::max(above, other.box.bottom);
        }
        const auto ruled = std::any_of(rules_.begin(), rules_.end(), [&](const PixelBox& rule) {
            return rule.right - rule.left > rule.bottom - rule.top && Overlaps(rule, region.box) &&
                   rule.top >= above - textHeight_ && rule.bottom <= region.box.top + textHeight_;
        });
        return ruled || height <= FootnoteUnruled * body_;
    }

    PageResult& result_;
    std::span<const PixelBox> rules_;
    std::span<const PixelBox> underlines_;
    double textHeight_;
    double body_ = 0.0;
    Span text_;
};

} // namespace

void SetTextRoles(PageResult& result, std::span<const PixelBox> rules, std::span<const PixelBox> underlines,
                  double textHeight)
{
    Roles(result, rules, underlines, textHeight).Run();
}

} // namespace page
