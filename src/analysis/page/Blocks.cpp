#include "analysis/page/Blocks.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace page {

void CellBox::Add(const CellBox& other)
{
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

namespace {

// A white run of a projection: positions first .. last.
struct Gap {
    std::int32_t first, last;
    std::int32_t Length() const { return last - first + 1; }
};

// A column gap across a block and the rows it divides.
struct Divider {
    Gap across, rows;
};

class Cutter {
public:
    Cutter(std::span<const CellBox> items, std::int32_t textHeight, std::span<const CellBox> rules)
        : items_(items), rules_(rules), textHeight_(textHeight)
    {
    }

    // Cuts the members into blocks, appended to `out` in reading order. A
    // cut between rows recurses into its smaller side only and goes on with
    // the larger (the lower side's blocks held until the upper side is
    // done), so a page of many rows nests at most log2(rows) deep.
    void Cut(std::vector<std::int32_t> members, bool marginalia, std::vector<Block>& out)
    {
        std::vector<std::vector<Block>> lower;
        CutRows(std::move(members), marginalia, out, lower);
        for (auto pending = lower.rbegin(); pending != lower.rend(); ++pending)
            out.insert(out.end(), std::make_move_iterator(pending->begin()), std::make_move_iterator(pending->end()));
    }

private:
    void CutRows(std::vector<std::int32_t> members, bool marginalia, std::vector<Block>& out,
                 std::vector<std::vector<Block>>& lower)
    {
      for (;;) {
        CellBox box;
        for (const std::int32_t i : members)
            box.Add(items_[static_cast<std::size_t>(i)]);
        const bool tall = box.Height() >= ColumnHeight * textHeight_;
        const double gutter = tall ? GutterWidth * textHeight_ : RowGap * std::max(box.Height(), textHeight_);
        std::vector<Gap> columns = Gaps(members, box, true, gutter);
        const std::vector<Gap> ruled = RuledGaps(box);
        if (tall && SplitsMembers(members, ruled)) {
            std::vector<Gap> pages = columns;
            std::erase_if(pages, [&](const Gap& g) { return g.Length() < SpreadGutter * textHeight_; });
            if (!pages.empty()) {
                CutColumns(members, box, pages, tall, marginalia, out);
                return;
            }
            if (CutTableRows(members, box, marginalia, out))
                return;
        }
        if (SplitsMembers(members, ruled)) {
            // The rules divide the rows they stand beside: text above their
            // tops (a heading over ruled columns) or below their ends is cut
            // off first.
            Gap span = RuleRows(box, ruled.front());
            for (const Gap& gap : ruled) {
                const Gap rows = RuleRows(box, gap);
                span = {std::min(span.first, rows.first), std::max(span.last, rows.last)};
            }
            if (CutOffOutside(members, span, marginalia, out, lower))
                continue;
            CutColumns(members, box, ruled, tall, marginalia, out);
            return;
        }
        if (tall)
            std::erase_if(columns, [&](const Gap& g) {
                return g.Length() < FewRowsGutter * textHeight_ && FlankingRows(members, g) < FlankRows;
            });
        if (tall && columns.empty())
            if (const std::optional<Gap> margin = MarginalGutter(members, box))
                columns.push_back(*margin);
        if (tall && columns.empty())
            if (const std::optional<Gap> margin = CrossedMarginalGutter(members, box))
                columns.push_back(*margin);
        if (tall && columns.empty())
            if (const std::optional<Divider> tab = TabGutter(members, box)) {
                // The edge divides the rows its lines start in: text above
                // and below them (a heading, a line across the foot) is cut
                // off first.
                if (CutOffOutside(members, tab->rows, marginalia, out, lower))
                    continue;
                columns.push_back(tab->across);
            }
        const std::vector<Gap> rows = Gaps(members, box, false, BlockGap * textHeight_);
        if (!columns.empty() && (rows.empty() || Widest(columns).Length() >= Widest(rows).Length())) {
            CutColumns(members, box, columns, tall, marginalia, out);
            return;
        }
        if (!rows.empty()) {
            const Gap widest = Widest(rows);
            std::vector<std::int32_t> above, below;
            for (const std::int32_t i : members)
                (Centre(i, false) <= widest.last ? above : below).push_back(i);
            if (above.size() <= below.size()) {
                Cut(std::move(above), marginalia, out);
                members = std::move(below);
            } else {
                lower.emplace_back();
                Cut(std::move(below), marginalia, lower.back());
                members = std::move(above);
            }
            continue;
        }
        out.push_back({std::move(members), box, marginalia});
        return;
      }
    }

    // A ruled table: a block with at least TableRows gaps between its rows
    // (TableRowGaps), each row between the first and the last at most
    // TableRowHeight high. Each row is a block of its own, read across the
    // table's rules and columns; an item down more than one of the gaps
    // (a rule too thick to be told from ink) is left out. Whether it was.
    bool CutTableRows(const std::vector<std::int32_t>& members, const CellBox& box, bool marginalia,
                      std::vector<Block>& out) const
    {
        const std::vector<Gap> rows = TableRowGaps(members, box);
        if (static_cast<std::int32_t>(rows.size()) < TableRows)
            return false;
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].first - rows[r - 1].last - 1 > TableRowHeight * textHeight_)
                return false;
        std::vector<Block> table(rows.size() + 1);
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            const auto crossed = std::count_if(rows.begin(), rows.end(), [&](const Gap& g) {
                return b.top < g.first && b.bottom > g.last;
            });
            if (crossed > 1)
                continue; // a stroke down the table (a rule too thick for one), no row's
            const std::int32_t centre = Centre(i, false);
            std::size_t r = 0;
            while (r < rows.size() && centre > rows[r].last)
                ++r;
            table[r].items.push_back(i);
            table[r].box.Add(items_[static_cast<std::size_t>(i)]);
        }
        for (Block& row : table)
            if (!row.items.empty()) {
                row.marginalia = marginalia;
                out.push_back(std::move(row));
            }
        return true;
    }

    // What the gap-closing members cover of each of the box's rows (their
    // widths summed) or, `columns`, of each of its columns (their heights),
    // from the box's first row or column; one more entry, 0, at the end.
    std::vector<std::int64_t> Cover(const std::vector<std::int32_t>& members, const CellBox& box, bool columns) const
    {
        std::vector<std::int64_t> cover(static_cast<std::size_t>(columns ? box.Width() : box.Height()) + 1, 0);
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (!ClosesGaps(b))
                continue;
            const std::int32_t first = columns ? b.left - box.left : b.top - box.top;
            const std::int32_t last = columns ? b.right - box.left : b.bottom - box.top;
            const std::int64_t weight = columns ? b.Height() : b.Width();
            cover[static_cast<std::size_t>(first)] += weight;
            cover[static_cast<std::size_t>(last) + 1] -= weight;
        }
        for (std::size_t k = 1; k < cover.size(); ++k)
            cover[k] += cover[k - 1];
        return cover;
    }

    // The gaps at least BlockGap high between a table's rows: runs of rows
    // in which the gap-closing members ink at most TableRowInk of the box's
    // width (a flourish or a mark beside the table leaves a row open).
    std::vector<Gap> TableRowGaps(const std::vector<std::int32_t>& members, const CellBox& box) const
    {
        const std::vector<std::int64_t> cover = Cover(members, box, false);
        std::vector<Gap> gaps;
        std::int32_t start = -1;
        bool seenInk = false;
        for (std::int32_t y = 0; y < box.Height(); ++y) {
            const std::int64_t width = cover[static_cast<std::size_t>(y)];
            if (static_cast<double>(width) > TableRowInk * box.Width()) {
                if (seenInk && start >= 0 && y - start >= BlockGap * textHeight_)
                    gaps.push_back({start + box.top, y - 1 + box.top});
                seenInk = true;
                start = -1;
            } else if (start < 0) {
                start = y;
            }
        }
        return gaps;
    }

    // Cuts the members whose centres lie above the rows `span` off as
    // blocks read before the rest, those below it as blocks read after,
    // and keeps those beside it as the members; whether it cut any off.
    bool CutOffOutside(std::vector<std::int32_t>& members, const Gap& span, bool marginalia, std::vector<Block>& out,
                       std::vector<std::vector<Block>>& lower)
    {
        std::vector<std::int32_t> above, beside, below;
        for (const std::int32_t i : members) {
            const std::int32_t centre = Centre(i, false);
            (centre < span.first ? above : centre > span.last ? below : beside).push_back(i);
        }
        if (beside.empty() || beside.size() == members.size())
            return false;
        if (!above.empty())
            Cut(std::move(above), marginalia, out);
        if (!below.empty()) {
            lower.emplace_back();
            Cut(std::move(below), marginalia, lower.back());
        }
        members = std::move(beside);
        return true;
    }

    // A gutter narrower than a column's, beside a column of notes at the
    // left or right of a block at least MarginTall high: a white gap the
    // block's whole height at least MarginGap wide, the column beyond it at
    // least MarginNote wide and narrower than MarginaliaWidth of the rest,
    // the rest at least MarginBody wide (a body column), the
    // notes beside at most MarginRows of the rows the block inks, with text
    // close on both sides of the gap in at least one row (a note level with
    // a body line). The widest such gap.
    std::optional<Gap> MarginalGutter(const std::vector<std::int32_t>& members, const CellBox& box) const
    {
        std::optional<Gap> best;
        if (box.Height() < MarginTall * textHeight_)
            return best;
        const std::int32_t inked = InkedRows(members, box.left, box.right);
        for (const Gap& g : Gaps(members, box, true, MarginGap * textHeight_))
            if (BesideNotes(members, box, g, inked) && (!best || g.Length() > best->Length()))
                best = g;
        return best;
    }

    // Whether the gap parts a body and a column of notes beside it, as
    // MarginalGutter asks: the notes at least MarginNote wide and narrower
    // than MarginaliaWidth of the body, the body at least MarginBody wide,
    // the notes inking at most MarginRows of the block's `inked` rows, text
    // close on both sides of the gap in at least one row.
    bool BesideNotes(const std::vector<std::int32_t>& members, const CellBox& box, const Gap& g,
                     std::int32_t inked) const
    {
        const std::int32_t leftWidth = g.first - box.left, rightWidth = box.right - g.last;
        const bool notesLeft = leftWidth < rightWidth;
        const std::int32_t notes = std::min(leftWidth, rightWidth), body = std::max(leftWidth, rightWidth);
        if (notes >= MarginaliaWidth * body || notes < MarginNote * textHeight_ || body < MarginBody * textHeight_)
            return false;
        const std::int32_t noted =
            notesLeft ? InkedRows(members, box.left, g.first - 1) : InkedRows(members, g.last + 1, box.right);
        return noted <= MarginRows * inked && FlankingRows(members, g) >= 1;
    }

    // The gutter beside notes that the body's line ends cross (hyphens, a
    // word run on, a note's letter touching the body's), on a block at
    // least MarginTall high: coming from the body towards the side at least
    // MarginNote wide, the first stretch at least MarginGap wide in which
    // the gap-closing members standing across each column cover at most
    // MarginCrossed of the rows the block inks; the gutter is the columns
    // of that stretch crossed least, and it must part a body from its notes
    // (BesideNotes) whose edge is flush, its ink ending within a text height
    // of the gutter or crossing it in at least MarginFlush of the rows the
    // block inks, and whose notes are no run-on line ends (RunsOn). The
    // members crossing it go with the side holding their centres.
    std::optional<Gap> CrossedMarginalGutter(const std::vector<std::int32_t>& members, const CellBox& box) const
    {
        if (box.Height() < MarginTall * textHeight_)
            return std::nullopt;
        // The rows crossing each column: the heights of the members over it.
        const std::vector<std::int64_t> crossed = Cover(members, box, true);
        const std::int32_t inked = InkedRows(members, box.left, box.right);
        const double allowed = MarginCrossed * inked;
        const auto least = static_cast<std::int32_t>(std::ceil(MarginGap * textHeight_));
        const auto body = static_cast<std::int32_t>(MarginBody * textHeight_);
        const auto note = static_cast<std::int32_t>(MarginNote * textHeight_);
        std::optional<Gap> best;
        std::int64_t bestCrossed = 0;
        for (const bool notesRight : {true, false}) {
            // Offsets from the body's side of the block towards the notes.
            const auto at = [&](std::int32_t d) {
                return crossed[static_cast<std::size_t>(notesRight ? d : box.Width() - 1 - d)];
            };
            std::int32_t start = -1;
            for (std::int32_t d = body; d < box.Width() - note; ++d) {
                const bool open = static_cast<double>(at(d)) <= allowed;
                if (open && start < 0)
                    start = d;
                if (open && d + 1 < box.Width() - note)
                    continue;
                const std::int32_t end = open ? d : d - 1;
                if (start >= 0 && end - start + 1 >= least) {
                    // The least crossed columns of the stretch, the first run of them.
                    std::int32_t first = start;
                    for (std::int32_t e = start; e <= end; ++e)
                        if (at(e) < at(first))
                            first = e;
                    std::int32_t last = first;
                    while (last < end && at(last + 1) == at(first))
                        ++last;
                    const Gap g = notesRight ? Gap{box.left + first, box.left + last}
                                             : Gap{box.right - last, box.right - first};
                    if (BesideNotes(members, box, g, inked) && FlushRows(members, g, !notesRight) >= MarginFlush * inked &&
                        !RunsOn(members, g, !notesRight) && (!best || at(first) < bestCrossed)) {
                        best = g;
                        bestCrossed = at(first);
                    }
                    break;
                }
                start = -1;
            }
        }
        return best;
    }

    // A gutter that notes, initials and marks cross, at a column's left
    // edge on a block at least MarginTall high: the lines that start within
    // TabAlign of one position after a white stretch of at least
    // GutterWidth, with text further left in the same row, cover at least
    // TabRows of the rows the block inks, the text on either side of that
    // position, at least MarginBody wide, inks as many, and text runs on
    // over it in at most TabCrossed of them. The gap is the white stretch
    // before the position; it divides the rows from the first line starting
    // there to the last.
    std::optional<Divider> TabGutter(const std::vector<std::int32_t>& members, const CellBox& box) const
    {
        if (box.Height() < MarginTall * textHeight_)
            return std::nullopt;
        // The gap-closing members covering each row of the box.
        std::vector<std::vector<std::int32_t>> rows(static_cast<std::size_t>(box.Height()));
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (ClosesGaps(b))
                for (std::int32_t y = b.top; y <= b.bottom; ++y)
                    rows[static_cast<std::size_t>(y - box.top)].push_back(i);
        }
        // The rows of the lines starting at each position after white.
        const double white = GutterWidth * textHeight_;
        std::vector<std::int32_t> starts(static_cast<std::size_t>(box.Width()), 0), starting;
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (!ClosesGaps(b))
                continue;
            std::optional<std::int32_t> before;
            for (const std::int32_t j : rows[static_cast<std::size_t>(Centre(i, false) - box.top)]) {
                const CellBox& o = items_[static_cast<std::size_t>(j)];
                if (j != i && o.left < b.left)
                    before = std::max(before.value_or(o.right), o.right);
            }
            if (before && *before < b.left - white) {
                starts[static_cast<std::size_t>(b.left - box.left)] += b.Height();
                starting.push_back(i);
            }
        }
        // The window of TabAlign positions whose starts cover the most rows.
        const auto align = std::max<std::int32_t>(1, static_cast<std::int32_t>(TabAlign * textHeight_));
        std::int32_t sum = 0, most = 0, first = 0;
        for (std::int32_t x = 0; x < box.Width(); ++x) {
            sum += starts[static_cast<std::size_t>(x)];
            if (x >= align)
                sum -= starts[static_cast<std::size_t>(x - align)];
            if (sum > most) {
                most = sum;
                first = std::max(0, x - align + 1);
            }
        }
        while (starts[static_cast<std::size_t>(first)] == 0 && first + 1 < box.Width())
            ++first;
        const std::int32_t inked = InkedRows(members, box.left, box.right);
        const std::int32_t edge = box.left + first; // the window's first start
        const double body = MarginBody * textHeight_;
        if (most < TabRows * inked || edge - box.left < body || box.right - edge + 1 < body)
            return std::nullopt;
        if (InkedRows(members, box.left, edge - 1) < TabRows * inked ||
            InkedRows(members, edge, box.right) < TabRows * inked)
            return std::nullopt;
        // Rows where text runs on across the edge (from within TabReach of
        // it): word after word, where a column's edge has only notes and
        // initials reaching over it.
        const double reach = TabReach * textHeight_;
        const std::int32_t crossed =
            CoveredRows(members, [&](const CellBox& b) { return b.left < edge && b.right >= edge - reach; });
        if (crossed > TabCrossed * inked)
            return std::nullopt;
        Gap divided{box.bottom, box.top};
        for (const std::int32_t i : starting) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (b.left >= edge && b.left < box.left + first + align)
                divided = {std::min(divided.first, b.top), std::max(divided.last, b.bottom)};
        }
        return Divider{{edge - static_cast<std::int32_t>(white), edge - 1}, divided};
    }

    // The number of rows in which the body's ink ends within a text height
    // of the gap beside notes, or runs on across it: the rows of a body's
    // edge, where the lines of a ragged column end short of it.
    std::int32_t FlushRows(const std::vector<std::int32_t>& members, const Gap& g, bool notesLeft) const
    {
        if (notesLeft)
            return CoveredRows(members,
                               [&](const CellBox& b) { return b.left <= g.last + textHeight_ && b.right > g.last; });
        return CoveredRows(members, [&](const CellBox& b) { return b.right >= g.first - textHeight_ && b.left < g.first; });
    }

    // Whether the members beyond the gap `g` (on the notes' side) continue
    // the body's rows rather than stand as notes: those reached from a body
    // member (centre on the body's side of the gap) through members level
    // with one another, each within MarginRunOnGap text heights of the
    // last, cover at least MarginRunOn of the rows the notes' side inks.
    // Such pieces are the ends of ragged lines cut where few of them cross.
    bool RunsOn(const std::vector<std::int32_t>& members, const Gap& g, bool notesLeft) const
    {
        const double near = MarginRunOnGap * textHeight_;
        std::vector<CellBox> reached, notes;
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (!ClosesGaps(b))
                continue;
            const std::int32_t x = Centre(i, true);
            if (notesLeft ? x > g.last : x < g.first)
                reached.push_back(b);
            else if (notesLeft ? x < g.first : x > g.last)
                notes.push_back(b);
        }
        // From the gap outwards, so that each piece meets the pieces before it.
        std::sort(notes.begin(), notes.end(), [&](const CellBox& a, const CellBox& b) {
            return notesLeft ? a.right > b.right : a.left < b.left;
        });
        const std::int32_t noted = CoveredBoxRows(notes);
        std::vector<CellBox> runOn;
        for (const CellBox& n : notes) {
            const std::int32_t y = (n.top + n.bottom) / 2;
            const bool continues = std::any_of(reached.begin(), reached.end(), [&](const CellBox& b) {
                return b.top <= y && y <= b.bottom && (notesLeft ? b.left - n.right : n.left - b.right) <= near;
            });
            if (continues) {
                reached.push_back(n);
                runOn.push_back(n);
            }
        }
        return noted > 0 && CoveredBoxRows(runOn) >= MarginRunOn * noted;
    }

    // The number of rows that the gap-closing members lying within columns
    // left .. right ink.
    std::int32_t InkedRows(const std::vector<std::int32_t>& members, std::int32_t left, std::int32_t right) const
    {
        return CoveredRows(members, [&](const CellBox& b) { return b.left >= left && b.right <= right; });
    }

    // The number of rows that the gap-closing members `chosen` cover.
    template <typename Chosen>
    std::int32_t CoveredRows(const std::vector<std::int32_t>& members, Chosen chosen) const
    {
        std::vector<CellBox> boxes;
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (ClosesGaps(b) && chosen(b))
                boxes.push_back(b);
        }
        return CoveredBoxRows(boxes);
    }

    // The number of rows that the boxes cover.
    static std::int32_t CoveredBoxRows(const std::vector<CellBox>& boxes)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> spans;
        for (const CellBox& b : boxes)
            spans.push_back({b.top, b.bottom});
        std::sort(spans.begin(), spans.end());
        std::int32_t rows = 0, end = std::numeric_limits<std::int32_t>::min();
        for (const auto& [top, bottom] : spans) {
            rows += std::max(0, bottom - std::max(top, end + 1) + 1);
            end = std::max(end, bottom);
        }
        return rows;
    }

    static Gap Widest(const std::vector<Gap>& gaps)
    {
        return *std::max_element(gaps.begin(), gaps.end(),
                                 [](const Gap& a, const Gap& b) { return a.Length() < b.Length(); });
    }

    // The number of rows in which text stands close on both sides of the
    // gap: runs of the rows covered by the gap-closing items ending within
    // a text height left of it, met by those starting as close right of it.
    std::int32_t FlankingRows(const std::vector<std::int32_t>& members, const Gap& gap) const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> left, right;
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (!ClosesGaps(b))
                continue;
            if (b.right < gap.first && b.right >= gap.first - FlankReach * textHeight_)
                left.push_back({b.top, b.bottom});
            else if (b.left > gap.last && b.left <= gap.last + FlankReach * textHeight_)
                right.push_back({b.top, b.bottom});
        }
        const auto runs = [](std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
            std::sort(spans.begin(), spans.end());
            std::vector<std::pair<std::int32_t, std::int32_t>> merged;
            for (const auto& s : spans)
                if (!merged.empty() && s.first <= merged.back().second + 1)
                    merged.back().second = std::max(merged.back().second, s.second);
                else
                    merged.push_back(s);
            return merged;
        };
        const auto l = runs(left), r = runs(right);
        std::int32_t count = 0;
        for (const auto& a : l)
            if (std::any_of(r.begin(), r.end(), [&](const auto& b) { return a.first <= b.second && b.first <= a.second; }))
                ++count;
        return count;
    }

    // The centre of an item along x (across the lines) or y.
    std::int32_t Centre(std::int32_t i, bool acrossX) const
    {
        const CellBox& b = items_[static_cast<std::size_t>(i)];
        return acrossX ? (b.left + b.right) / 2 : (b.top + b.bottom) / 2;
    }

    // Whether a rule piece stands inside the box, between its sides.
    static bool StandsWithin(const CellBox& box, const CellBox& rule)
    {
        return rule.left > box.left && rule.right < box.right && rule.bottom >= box.top && rule.top <= box.bottom;
    }

    // The rows of the box, first to last, over which the rule pieces
    // within the box standing in the ruled gap run.
    Gap RuleRows(const CellBox& box, const Gap& gap) const
    {
        Gap rows{box.bottom, box.top};
        for (const CellBox& rule : rules_)
            if (StandsWithin(box, rule) && rule.left >= gap.first && rule.right <= gap.last) {
                rows.first = std::min(rows.first, std::max(rule.top, box.top));
                rows.last = std::max(rows.last, std::min(rule.bottom, box.bottom));
            }
        return rows;
    }

    // The column rules that stand inside the box, between items on either
    // side, over RuleSplit of its height: a rule and the pieces of it broken
    // off within a text height across (a faint rule's ink, a rule slanting
    // off the page's skew) together, from the first piece to the last.
    std::vector<Gap> RuledGaps(const CellBox& box) const
    {
        std::vector<Gap> pieces;
        for (const CellBox& rule : rules_)
            if (StandsWithin(box, rule))
                pieces.push_back({rule.left, rule.right});
        std::sort(pieces.begin(), pieces.end(), [](const Gap& a, const Gap& b) { return a.first < b.first; });
        std::vector<Gap> gaps;
        for (const Gap& piece : pieces)
            if (!gaps.empty() && piece.first <= gaps.back().last + textHeight_)
                gaps.back().last = std::max(gaps.back().last, piece.last);
            else
                gaps.push_back(piece);
        std::erase_if(gaps, [&](const Gap& gap) { return RuleRows(box, gap).Length() < RuleSplit * box.Height(); });
        return gaps;
    }

    // Whether the gaps leave members on more than one side.
    bool SplitsMembers(const std::vector<std::int32_t>& members, const std::vector<Gap>& gaps) const
    {
        if (gaps.empty())
            return false;
        const auto side = [&](std::int32_t i) {
            std::size_t c = 0;
            while (c < gaps.size() && Centre(i, true) > gaps[c].last)
                ++c;
            return c;
        };
        const std::size_t first = side(members.front());
        return std::any_of(members.begin(), members.end(), [&](std::int32_t i) { return side(i) != first; });
    }

    bool ClosesGaps(const CellBox& b) const
    {
        const double mark = GapMark * textHeight_;
        return b.Width() >= mark || b.Height() >= mark;
    }

    // The white runs at least `least` long between the gap-closing items of
    // the members, along x (columns) or y (rows) of the box.
    std::vector<Gap> Gaps(const std::vector<std::int32_t>& members, const CellBox& box, bool alongX,
                          double least) const
    {
        const std::int32_t origin = alongX ? box.left : box.top;
        const std::int32_t length = alongX ? box.Width() : box.Height();
        std::vector<std::int32_t> cover(static_cast<std::size_t>(length) + 1, 0);
        for (const std::int32_t i : members) {
            const CellBox& b = items_[static_cast<std::size_t>(i)];
            if (!ClosesGaps(b))
                continue;
            ++cover[static_cast<std::size_t>((alongX ? b.left : b.top) - origin)];
            --cover[static_cast<std::size_t>((alongX ? b.right : b.bottom) - origin + 1)];
        }
        std::vector<Gap> gaps;
        std::int32_t depth = 0, start = -1;
        bool seenInk = false;
        for (std::int32_t p = 0; p < length; ++p) {
            depth += cover[static_cast<std::size_t>(p)];
            if (depth > 0) {
                if (seenInk && start >= 0 && p - start >= least)
                    gaps.push_back({start + origin, p - 1 + origin});
                seenInk = true;
                start = -1;
            } else if (start < 0) {
                start = p;
            }
        }
        return gaps;
    }

    // `margins`: whether narrow side columns are marginalia.
    void CutColumns(const std::vector<std::int32_t>& members, const CellBox& box, const std::vector<Gap>& gaps,
                    bool margins, bool marginalia, std::vector<Block>& out)
    {
        std::vector<std::vector<std::int32_t>> columns(gaps.size() + 1);
        for (const std::int32_t i : members) {
            const std::int32_t centre = Centre(i, true);
            std::size_t c = 0;
            while (c < gaps.size() && centre > gaps[c].last)
                ++c;
            columns[c].push_back(i);
        }
        // Column widths between the gaps, and the widest.
        std::vector<std::int32_t> widths;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::int32_t left = c == 0 ? box.left : gaps[c - 1].last + 1;
            const std::int32_t right = c == gaps.size() ? box.right : gaps[c].first - 1;
            widths.push_back(right - left + 1);
        }
        const std::int32_t widest = *std::max_element(widths.begin(), widths.end());
        const auto marginal = [&](std::size_t c) {
            return margins && (c == 0 || c + 1 == columns.size()) && widths[c] < MarginaliaWidth * widest;
        };
        // Marginal columns come after the column they stand beside: a left
        // one waits for the first main column, a right one follows its left
        // neighbour as read.
        std::vector<std::size_t> waiting;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].empty())
                continue;
            if (marginal(c) && c == 0 && columns.size() > 1) {
                waiting.push_back(c);
                continue;
            }
            Cut(std::move(columns[c]), marginalia || marginal(c), out);
            for (const std::size_t w : waiting)
                Cut(std::move(columns[w]), true, out);
            waiting.clear();
        }
        for (const std::size_t w : waiting)
            Cut(std::move(columns[w]), true, out);
    }

    std::span<const CellBox> items_;
    std::span<const CellBox> rules_;
    std::int32_t textHeight_;
};

} // namespace

std::vector<Block> CutBlocks(std::span<const CellBox> items, std::int32_t textHeight,
                             std::span<const CellBox> columnRules)
{
    std::vector<Block> blocks;
    if (items.empty())
        return blocks;
    std::vector<std::int32_t> all(items.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::int32_t>(i);
    Cutter(items, std::max(1, textHeight), columnRules).Cut(std::move(all), false, blocks);
    return blocks;
}

} // namespace page
