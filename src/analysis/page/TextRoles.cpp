#include "analysis/page/TextRoles.h"

#include "analysis/page/PageTuning.h"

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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

class Roles {
public:
    Roles(PageResult& result, std::span<const PixelBox> rules, double textHeight)
        : result_(result), rules_(rules), textHeight_(textHeight)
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
        return Median(heights.empty() ? all : heights);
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
            if (other.box.top > region.box.bottom && (!below || other.box.top < below->box.top))
                below = &other;
            if (other.box.bottom < region.box.top && (!above || other.box.bottom > above->box.bottom))
                above = &other;
        }
        const PageRegion* column = below ? below : above;
        return column ? Span{column->box.left, column->box.right} : Span{};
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

    bool Larger(const scan::ScanLine& line) const { return LineHeight(line) >= HeadingSize * body_; }

    // Splits an opening run of centred lines (HeadingRun) and a closing
    // catch-word (FootWord) off their regions, as regions of their own
    // (RoleOf tells a heading from a header).
    void SplitHeadingsAndFoot()
    {
        std::vector<PageRegion> regions;
        for (std::size_t r = 0; r < result_.regions.size(); ++r) {
            PageRegion& region = result_.regions[r];
            const std::size_t head = HeadingRun(r);
            const std::size_t foot = region.lines.size() - head > 1 && FootWord(r) ? 1 : 0;
            const std::size_t body = region.lines.size() - head - foot;
            if (head > 0)
                regions.push_back(Piece(region, 0, head));
            if (head + foot > 0) {
                region.box.top = BoxOf(region.lines, head, head + body).top;
                region.box.bottom = BoxOf(region.lines, head, head + body).bottom;
            }
            PageRegion footRegion = foot > 0 ? Piece(region, head + body, region.lines.size()) : PageRegion{};
            region.lines.erase(region.lines.begin() + static_cast<std::ptrdiff_t>(head + body), region.lines.end());
            region.lines.erase(region.lines.begin(), region.lines.begin() + static_cast<std::ptrdiff_t>(head));
            regions.push_back(std::move(region));
            if (foot > 0)
                regions.push_back(std::move(footRegion));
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

    // Whether region r's last line is a catch-word below the rest of the
    // page: short, in the right half of the region and ending within
    // CatchWordReach of its right edge, below every other region.
    bool FootWord(std::size_t r) const
    {
        const PageRegion& region = result_.regions[r];
        if (region.role == TextRole::Marginalia || region.lines.size() < 2)
            return false;
        const scan::ScanLine& last = Line(region.lines.back());
        if (last.right - last.left + 1 > ShortLineWidth * textHeight_ || 2 * last.left < region.box.left + region.box.right ||
            region.box.right - last.right > CatchWordReach * textHeight_ ||
            Line(region.lines[region.lines.size() - 2]).bottom >= last.top)
            return false;
        for (std::size_t o = 0; o < result_.regions.size(); ++o)
            if (o != r && result_.regions[o].role != TextRole::Marginalia && result_.regions[o].box.bottom >= last.top)
                return false;
        return true;
    }

    // The number of lines centred in region r's span opening it above a
    // line that is not: 0 when they are more than HeadingLines, or none.
    std::size_t HeadingRun(std::size_t r) const
    {
        const PageRegion& region = result_.regions[r];
        if (region.role == TextRole::Marginalia || region.lines.size() < 2)
            return 0;
        const Span column{region.box.left, region.box.right};
        std::size_t run = 0;
        while (run < region.lines.size() && Centred(Line(region.lines[run]), column))
            ++run;
        return run < region.lines.size() && run <= static_cast<std::size_t>(HeadingLines) ? run : 0;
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
        const bool top = main.size() > 1 && all([&](const PageRegion& o) { return region.box.bottom < o.box.top; });
        const bool bottom = main.size() > 1 && all([&](const PageRegion& o) { return o.box.bottom < region.box.top; });
        const bool textBelow = any([&](const PageRegion& o) { return o.box.top > region.box.bottom; });
        const bool textAbove = any([&](const PageRegion& o) { return o.box.bottom < region.box.top; });
        if (region.lines.size() == 1) {
            const bool isShort = region.box.right - region.box.left + 1 <= ShortLineWidth * textHeight_;
            if (top && !(textBelow && Larger(Line(region.lines.front()))))
                return isShort && !RunningTitle(r, main) ? TextRole::PageNumber : TextRole::Header;
            if (bottom && isShort && text_.right - region.box.right <= CatchWordReach * textHeight_)
                return TextRole::CatchWord;
            if (bottom && isShort && region.box.left - text_.left > CatchWordReach * textHeight_)
                return TextRole::SignatureMark;
        }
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

    // Region r (several lines, text above it) is the lowest of its column
    // and its lines are lower than the body's, under a rule or much lower.
    bool IsFootnote(std::size_t r, const std::vector<std::size_t>& main) const
    {
        const PageRegion& region = result_.regions[r];
        std::vector<double> heights;
        for (const std::size_t i : region.lines)
            heights.push_back(LineHeight(Line(i)));
        const double height = Median(heights);
        if (height > FootnoteRuled * body_)
            return false;
        std::int32_t above = -1; // the bottom of the lowest text above it
        for (const std::size_t o : main) {
            const PageRegion& other = result_.regions[o];
            if (o == r || !Overlaps(other.box, region.box))
                continue;
            if (other.lines.size() > 1 && other.box.top > region.box.bottom)
                return false;
            if (other.box.bottom < region.box.top)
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
    double textHeight_;
    double body_ = 0.0;
    Span text_;
};

} // namespace

void SetTextRoles(PageResult& result, std::span<const PixelBox> rules, double textHeight)
{
    Roles(result, rules, textHeight).Run();
}

} // namespace page
