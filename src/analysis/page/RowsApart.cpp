#include "analysis/page/RowsApart.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace page {

namespace {

struct Interval {
    std::int32_t left, right;
};

class RowCutter {
public:
    RowCutter(const scan::Components& text, int factor, double textHeight)
        : text_(text), factor_(factor), textHeight_(textHeight)
    {
    }

    void Cut(const std::vector<Block>& blocks, const std::vector<BlockLines>& lines, RowCut& out) const
    {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const Block& block = blocks[b];
            const std::vector<LinePath>& paths = lines[b].paths;
            const std::size_t count = paths.size();
            std::vector<std::vector<std::int32_t>> top, foot;
            std::vector<std::int32_t> rest = block.items;
            std::size_t headLines = 0, footLines = 0;
            if (count > 0 && !block.marginalia) {
                headLines = RowLines(paths, true);
                top = Pieces(blocks, b, RowAsLine(paths, headLines, true), 0, true, rest);
                footLines = headLines < count ? RowLines(paths, false) : 0;
                if (footLines > 0 && footLines <= count - headLines) {
                    const std::vector<LinePath> footPaths = RowAsLine(paths, footLines, false);
                    foot = Pieces(blocks, b, footPaths, footPaths.size() - 1, false, rest);
                }
            }
            if (top.empty() && foot.empty()) {
                Add(out, block.items, block.marginalia, b, KeptLines{0, count});
                continue;
            }
            for (const auto& piece : top)
                Add(out, piece, block.marginalia, b, std::nullopt);
            const std::size_t first = top.empty() ? 0 : headLines, end = foot.empty() ? count : count - footLines;
            if (first < end)
                Add(out, rest, block.marginalia, b, KeptLines{first, end});
            for (const auto& piece : foot)
                Add(out, piece, block.marginalia, b, std::nullopt);
        }
    }

private:
    void Add(RowCut& out, const std::vector<std::int32_t>& items, bool marginalia, std::size_t from,
             std::optional<KeptLines> kept) const
    {
        Block block{items, {}, marginalia};
        for (const std::int32_t i : items) {
            const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
            block.box.Add({c.left, c.top, c.right, c.bottom});
        }
        out.blocks.push_back(std::move(block));
        out.from.push_back(from);
        out.kept.push_back(kept);
    }

    // The centre of item i in the page's pixels.
    double CentreX(std::int32_t i) const
    {
        const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
        return (c.left + c.right + 1) * 0.5 * factor_;
    }
    double CentreY(std::int32_t i) const
    {
        const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
        return (c.top + c.bottom + 1) * 0.5 * factor_;
    }

    // The number of lines on the first line's row (`head`) or the last's:
    // the line and those next to it whose bands, at their middle, lie more
    // than half across its band (pieces of the row parted at wide white).
    static std::size_t RowLines(const std::vector<LinePath>& paths, bool head)
    {
        const std::size_t count = paths.size();
        const LinePath& edge = paths[head ? 0 : count - 1];
        std::size_t k = 1;
        while (k < count) {
            const LinePath& next = paths[head ? k : count - 1 - k];
            const double x = (next.front().x + next.back().x) / 2;
            const PathSpan a = PathAt(edge, x), b = PathAt(next, x);
            if (Shared(a, b) <= std::min(a.Height(), b.Height()) / 2)
                break;
            ++k;
        }
        return k;
    }

    // The paths with the row's `rows` lines at the top (`head`) or the foot
    // read as one line along all their knots.
    static std::vector<LinePath> RowAsLine(const std::vector<LinePath>& paths, std::size_t rows, bool head)
    {
        const std::size_t first = head ? 0 : paths.size() - rows;
        LinePath row;
        for (std::size_t l = first; l < first + rows; ++l)
            row.insert(row.end(), paths[l].begin(), paths[l].end());
        std::sort(row.begin(), row.end(), [](const PathKnot& a, const PathKnot& b) { return a.x < b.x; });
        std::vector<LinePath> out;
        if (!head)
            out.assign(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(first));
        out.push_back(std::move(row));
        if (head)
            out.insert(out.end(), paths.begin() + static_cast<std::ptrdiff_t>(rows), paths.end());
        return out;
    }

    // Whether line l's band, at its middle, lies at most half across the
    // neighbouring line's (a row of ascenders' loops over a handwritten
    // line lies within it).
    static bool Apart(const std::vector<LinePath>& paths, std::size_t l)
    {
        const LinePath& own = paths[l];
        const double x = (own.front().x + own.back().x) / 2;
        const PathSpan span = PathAt(own, x);
        for (const std::size_t n : {l - 1, l + 1}) {
            if (n >= paths.size())
                continue;
            const PathSpan other = PathAt(paths[n], x);
            if (Shared(span, other) > span.Height() / 2)
                return false;
        }
        return true;
    }

    // Whether item i lies in line l's band or beyond it (above the first
    // line, `head`, below the last), nearer its middle than the
    // neighbouring line's.
    bool InLine(std::int32_t i, const std::vector<LinePath>& paths, std::size_t l, bool head) const
    {
        const double x = CentreX(i), y = CentreY(i);
        const PathSpan own = PathAt(paths[l], x);
        if ((y < own.top && !head) || (y > own.bottom && head))
            return false;
        const double middle = (own.top + own.bottom) / 2;
        for (const std::size_t n : {l - 1, l + 1}) {
            if (n >= paths.size())
                continue;
            const PathSpan other = PathAt(paths[n], x);
            if (std::abs(y - (other.top + other.bottom) / 2) < std::abs(y - middle))
                return false;
        }
        return true;
    }

    // The pieces of line l when it is a row of pieces standing apart, each
    // its items (taken out of `rest`); else none.
    std::vector<std::vector<std::int32_t>> Pieces(const std::vector<Block>& blocks, std::size_t b,
                                                  const std::vector<LinePath>& paths, std::size_t l, bool head,
                                                  std::vector<std::int32_t>& rest) const
    {
        const Block& block = blocks[b];
        if (!Apart(paths, l))
            return {};
        // A block of one line is its row whole.
        std::vector<std::int32_t> row;
        for (const std::int32_t i : block.items)
            if (paths.size() == 1 || InLine(i, paths, l, head))
                row.push_back(i);
        // The white between the gap-closing items of the row and any
        // others crossing the middle of its band (cells): where the leading
        // is tight, letters touching across the lines join the row's to the
        // next line's.
        std::vector<Interval> spans;
        const double mark = GapMark * textHeight_;
        for (const std::int32_t i : block.items) {
            const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
            const PathSpan band = PathAt(paths[l], CentreX(i));
            const double middle = (band.top + band.bottom) / 2;
            const bool crossing = c.top * factor_ <= middle && (c.bottom + 1) * factor_ >= middle;
            if ((c.Width() >= mark || c.Height() >= mark) &&
                (crossing || std::find(row.begin(), row.end(), i) != row.end()))
                spans.push_back({c.left, c.right});
        }
        std::sort(spans.begin(), spans.end(), [](const Interval& a, const Interval& b) { return a.left < b.left; });
        std::vector<Interval> gaps; // white runs, left .. right
        std::int32_t reach = spans.empty() ? 0 : spans.front().right;
        for (const Interval& s : spans) {
            if (s.left > reach + 1)
                gaps.push_back({reach + 1, s.left - 1});
            reach = std::max(reach, s.right);
        }
        const auto width = [](const Interval& g) { return g.right - g.left + 1; };
        const double apart = RowApartGap * textHeight_;
        std::int32_t words = 0; // the widest gap under RowApartGap
        for (const Interval& g : gaps)
            if (width(g) < apart)
                words = std::max(words, width(g));
        std::vector<Interval> cuts;
        for (const Interval& g : gaps)
            if (width(g) >= apart && width(g) >= RowApartRatio * words)
                cuts.push_back(g);
        if (cuts.empty())
            return {};
        CellBox box;
        for (const std::int32_t i : row) {
            const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
            box.Add({c.left, c.top, c.right, c.bottom});
        }
        if (!AtTheEdge(blocks, b, box, head))
            return {};
        // Each gap-closing item goes with the piece between the cuts that
        // holds its centre, each mark with the piece it lies within
        // JoinReach of; a mark further off (a speck in the margin) with
        // none.
        std::vector<std::vector<std::int32_t>> pieces(cuts.size() + 1);
        std::vector<Interval> extents(cuts.size() + 1, Interval{0, -1});
        const auto pieceOf = [&](const scan::Component& c) {
            const std::int32_t centre = (c.left + c.right) / 2;
            std::size_t p = 0;
            while (p < cuts.size() && centre > cuts[p].right)
                ++p;
            return p;
        };
        for (const std::int32_t i : row) {
            const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
            if (c.Width() < mark && c.Height() < mark)
                continue;
            const std::size_t p = pieceOf(c);
            pieces[p].push_back(i);
            extents[p] = extents[p].right < extents[p].left
                             ? Interval{c.left, c.right}
                             : Interval{std::min(extents[p].left, c.left), std::max(extents[p].right, c.right)};
        }
        const double near = JoinReach * textHeight_;
        for (const std::int32_t i : row) {
            const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
            if (c.Width() >= mark || c.Height() >= mark)
                continue;
            const std::size_t p = pieceOf(c);
            if (c.left >= extents[p].left - near && c.right <= extents[p].right + near)
                pieces[p].push_back(i);
        }
        std::erase_if(pieces, [](const std::vector<std::int32_t>& p) { return p.empty(); });
        // At most one piece longer than a page number, a signature mark or a
        // catch-word (the running title).
        const auto wide = std::count_if(pieces.begin(), pieces.end(), [&](const std::vector<std::int32_t>& p) {
            CellBox extent;
            for (const std::int32_t i : p) {
                const scan::Component& c = text_.list[static_cast<std::size_t>(i)];
                extent.Add({c.left, c.top, c.right, c.bottom});
            }
            return extent.Width() > ShortLineWidth * textHeight_;
        });
        if (pieces.size() < 2 || wide > 1)
            return {};
        std::erase_if(rest, [&](std::int32_t i) { return std::find(row.begin(), row.end(), i) != row.end(); });
        return pieces;
    }

    // Whether the row `box` of block b stands at the top of the page
    // (`head`) or at its foot: no other block of the text (not marginalia)
    // across its columns reaches above (below) its middle.
    static bool AtTheEdge(const std::vector<Block>& blocks, std::size_t b, const CellBox& box, bool head)
    {
        for (std::size_t o = 0; o < blocks.size(); ++o) {
            const CellBox& other = blocks[o].box;
            if (o == b || blocks[o].marginalia || other.right < box.left || other.left > box.right)
                continue;
            if (head ? 2 * other.top < box.top + box.bottom : 2 * other.bottom > box.top + box.bottom)
                return false;
        }
        return true;
    }

    const scan::Components& text_;
    int factor_;
    double textHeight_;
};

} // namespace

RowCut CutRowsApart(const std::vector<Block>& blocks, const std::vector<BlockLines>& lines,
                    const scan::Components& text, int factor, double textHeight)
{
    RowCut out;
    RowCutter(text, factor, textHeight).Cut(blocks, lines, out);
    return out;
}

} // namespace page
