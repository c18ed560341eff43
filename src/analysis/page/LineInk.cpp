#include "analysis/page/LineInk.h"

#include "analysis/page/PageTuning.h"
#include "analysis/scan/Tuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace page {

namespace {

constexpr std::int32_t None = -1;

// A line's core across the lines (rows q = y + the column's shift, less
// the lowest shift, so that rows count from 0) and its reach in columns.
struct LineRows {
    std::int32_t bandTop, bandBottom; // the band the profile gave it
    std::int32_t coreTop, coreBottom; // its x-height zone
    std::int32_t left, right;         // the band's columns
};

// The plane read along the lines: cell (x, y) lies on row y + shift(x) -
// lowest shift, for columns -pad .. width + pad - 1, where shift(x) rounds
// how far the lines' mean centre (over their paths, in cells) lies above
// its height at column 0, so that a row runs along a skewed or bent line
// as the scan analysis's profile reads a skewed one.
class Sheared {
public:
    Sheared(const BlockPlaneInk& ink, std::span<const LinePath> paths, int factor, double textHeight,
            std::int32_t pad)
        : shifts_(static_cast<std::size_t>(ink.plane->width + 2 * pad)), pad_(pad)
    {
        const scan::InkGrid& plane = *ink.plane;
        const double f = factor;
        const auto centre = [&](double x) {
            double sum = 0.0;
            for (const LinePath& path : paths) {
                const PathSpan span = PathAt(path, x * f);
                sum += (span.top + span.bottom) * 0.5;
            }
            return sum / (static_cast<double>(paths.size()) * f);
        };
        const double origin = centre(0.0);
        for (std::int32_t x = -pad; x < plane.width + pad; ++x)
            shifts_[static_cast<std::size_t>(x + pad)] = static_cast<std::int32_t>(std::lround(origin - centre(x + 0.5)));
        alongPaths_ = shifts_;
        FollowInk(ink, textHeight);
        const auto [low, high] = std::minmax_element(shifts_.begin(), shifts_.end());
        low_ = std::min(0, *low);
        rows_ = plane.height + std::max(0, *high) - low_;
        sameTo_ = SameShiftTo();
    }
    std::int32_t Row(std::int32_t x, std::int32_t y) const { return y + Shift(x) - low_; }
    // The last column from x to `last` whose cells lie on the same row as
    // x's (the shifts change only every so many columns).
    std::int32_t SameRowTo(std::int32_t x, std::int32_t last) const
    {
        return std::min(last, sameTo_[static_cast<std::size_t>(x + pad_)]);
    }
    std::int32_t Y(std::int32_t x, std::int32_t row) const { return row - Shift(x) + low_; }
    std::int32_t Rows() const { return rows_; }
    // How many rows the ink at column x lies below where the paths have it.
    std::int32_t Lean(std::int32_t x) const
    {
        return alongPaths_[static_cast<std::size_t>(x + pad_)] - Shift(x);
    }

private:
    std::int32_t Shift(std::int32_t x) const { return shifts_[static_cast<std::size_t>(x + pad_)]; }

    // For each column (from -pad), the last column of its stretch of one
    // shift.
    std::vector<std::int32_t> SameShiftTo() const
    {
        std::vector<std::int32_t> sameTo(shifts_.size());
        for (std::size_t i = shifts_.size(); i-- > 0;)
            sameTo[i] = i + 1 < shifts_.size() && shifts_[i + 1] == shifts_[i] ? sameTo[i + 1]
                                                                              : static_cast<std::int32_t>(i) - pad_;
        return sameTo;
    }

    // The shifts moved, strip by strip of InkStrip text heights, by the
    // rows that best line the strip's ink profile up with its neighbour's
    // (at most InkStripShift text heights a strip, under half a line's
    // pitch), chained from the middle strip outwards and read linearly
    // between the strips' centres: where the lines bend or slope off the
    // paths, the rows follow their ink.
    void FollowInk(const BlockPlaneInk& ink, double textHeight)
    {
        const scan::InkGrid& plane = *ink.plane;
        const auto width = static_cast<std::int32_t>(std::max(2L, std::lround(InkStrip * textHeight)));
        const auto reach = static_cast<std::int32_t>(std::max(1L, std::lround(InkStripShift * textHeight)));
        const std::int32_t strips = plane.width / width;
        if (strips < 2)
            return;
        const auto [low, high] = std::minmax_element(shifts_.begin(), shifts_.end());
        const std::int32_t rows = plane.height + *high - *low + 2 * reach * strips;
        const std::int32_t base = reach * strips - *low;
        std::vector<std::vector<std::int32_t>> profiles(static_cast<std::size_t>(strips),
                                                        std::vector<std::int32_t>(static_cast<std::size_t>(rows), 0));
        std::vector<std::int32_t> inked(static_cast<std::size_t>(strips), 0);
        const std::vector<std::int32_t> sameTo = SameShiftTo();
        // The plane's ink is its runs'.
        for (const scan::InkRun& run : ink.runs) {
            const std::int32_t last = std::min(run.x1, strips * width - 1);
            // The run strip by strip, each strip's piece by stretches of one
            // shift.
            for (std::int32_t x = run.x0, s = run.x0 / width; x <= last; ++s) {
                std::vector<std::int32_t>& profile = profiles[static_cast<std::size_t>(s)];
                const std::int32_t to = std::min(last, (s + 1) * width - 1);
                inked[static_cast<std::size_t>(s)] += to - x + 1;
                while (x <= to) {
                    const std::int32_t same = std::min(to, sameTo[static_cast<std::size_t>(x + pad_)]);
                    profile[static_cast<std::size_t>(run.y + Shift(x) + base)] += same - x + 1;
                    x = same + 1;
                }
            }
        }
        // Each profile's inked rows, first .. last: the fits below sum
        // over the rows both profiles ink.
        std::vector<std::pair<std::int32_t, std::int32_t>> span(static_cast<std::size_t>(strips), {rows, -1});
        for (std::size_t s = 0; s < span.size(); ++s)
            for (std::int32_t q = 0; q < rows; ++q)
                if (profiles[s][static_cast<std::size_t>(q)]) {
                    span[s].first = std::min(span[s].first, q);
                    span[s].second = q;
                }
        // The rows strip s lies below strip `from` (whose ink is `at` rows
        // below its shifts).
        const auto offset = [&](std::int32_t s, std::int32_t from, std::int32_t at) {
            if (inked[static_cast<std::size_t>(s)] < width || inked[static_cast<std::size_t>(from)] < width)
                return at;
            const std::vector<std::int32_t>& a = profiles[static_cast<std::size_t>(s)];
            const std::vector<std::int32_t>& b = profiles[static_cast<std::size_t>(from)];
            const auto [aFirst, aLast] = span[static_cast<std::size_t>(s)];
            const auto [bFirst, bLast] = span[static_cast<std::size_t>(from)];
            std::int64_t best = -1;
            std::int32_t bestD = at;
            for (std::int32_t d = at - reach; d <= at + reach; ++d) {
                std::int64_t sum = 0;
                for (std::int32_t q = std::max(bFirst, aFirst - d); q <= std::min(bLast, aLast - d); ++q)
                    sum += static_cast<std::int64_t>(a[static_cast<std::size_t>(q + d)]) * b[static_cast<std::size_t>(q)];
                // Of equal fits, the one nearest the neighbour's.
                if (sum > best || (sum == best && std::abs(d - at) < std::abs(bestD - at))) {
                    best = sum;
                    bestD = d;
                }
            }
            return bestD;
        };
        std::vector<std::int32_t> moved(static_cast<std::size_t>(strips), 0);
        const std::int32_t middle = strips / 2;
        for (std::int32_t s = middle + 1; s < strips; ++s)
            moved[static_cast<std::size_t>(s)] = offset(s, s - 1, 0) + moved[static_cast<std::size_t>(s - 1)];
        for (std::int32_t s = middle - 1; s >= 0; --s)
            moved[static_cast<std::size_t>(s)] = offset(s, s + 1, 0) + moved[static_cast<std::size_t>(s + 1)];
        const std::int32_t origin = moved[0];
        for (std::int32_t x = -pad_; x < plane.width + pad_; ++x) {
            const double at = std::clamp((x + 0.5) / width - 0.5, 0.0, strips - 1.0);
            const auto s = static_cast<std::size_t>(std::min<double>(std::floor(at), strips - 2.0));
            const double t = at - static_cast<double>(s);
            const double m = moved[s] + (moved[s + 1] - moved[s]) * t - origin;
            shifts_[static_cast<std::size_t>(x + pad_)] -= static_cast<std::int32_t>(std::lround(m));
        }
    }

    std::vector<std::int32_t> shifts_, alongPaths_, sameTo_;
    std::int32_t pad_ = 0, low_ = 0, rows_ = 0;
};

// The band's rows of a line along the shear: its path's top and bottom
// edges at its middle column, in cells.
std::pair<std::int32_t, std::int32_t> BandRows(const LinePath& path, const Sheared& sheared, int factor)
{
    const double f = factor, middle = (path.front().x + path.back().x) * 0.5;
    const PathSpan span = PathAt(path, middle);
    const auto x = static_cast<std::int32_t>(std::floor(middle / f));
    return {sheared.Row(x, static_cast<std::int32_t>(std::lround(span.top / f))),
            sheared.Row(x, static_cast<std::int32_t>(std::lround(span.bottom / f)) - 1)};
}

std::vector<LineRows> Cores(const std::vector<std::int32_t>& profile, const std::vector<scan::ScanLine>& lines,
                            std::span<const LinePath> paths, const Sheared& sheared, int factor)
{
    const auto rows = static_cast<std::int32_t>(profile.size());
    std::vector<LineRows> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const scan::ScanLine& line = lines[l];
        auto [top, bottom] = BandRows(paths[l], sheared, factor);
        top = std::clamp(top, 0, rows - 1);
        bottom = std::clamp(bottom, top, rows - 1);
        std::int32_t peak = 0;
        for (std::int32_t r = top; r <= bottom; ++r)
            peak = std::max(peak, profile[static_cast<std::size_t>(r)]);
        std::int32_t coreTop = top, coreBottom = bottom;
        if (peak > 0) {
            const double level = CoreLevel * peak;
            while (profile[static_cast<std::size_t>(coreTop)] < level)
                ++coreTop;
            while (profile[static_cast<std::size_t>(coreBottom)] < level)
                --coreBottom;
        }
        out.push_back({top, bottom, coreTop, coreBottom, line.left / factor, line.right / factor});
    }
    return out;
}

// The rows, column by column from `left`, at and above which a cell belongs
// to the upper of two lines: the path of least ink through the rows between
// their cores (one row a column, moving at most a row a column), its own
// row going to the nearer core.
std::vector<std::int32_t> Seam(const scan::InkGrid& plane, const Sheared& sheared, std::int32_t upperCore,
                               std::int32_t lowerCore, std::int32_t left, std::int32_t right)
{
    const std::int32_t width = right - left + 1, gap = lowerCore - upperCore - 1;
    if (gap <= 0)
        return std::vector<std::int32_t>(static_cast<std::size_t>(width), upperCore);
    const auto inkAt = [&](std::int32_t x, std::int32_t j) -> std::int32_t {
        const std::int32_t y = sheared.Y(x, upperCore + 1 + j);
        return x >= 0 && x < plane.width && y >= 0 && y < plane.height ? plane.Row(y)[x] : 0;
    };
    const auto g = static_cast<std::size_t>(gap);
    std::vector<std::int32_t> cost(g), next(g);
    std::vector<std::int8_t> step(g * static_cast<std::size_t>(width), 0);
    for (std::int32_t j = 0; j < gap; ++j)
        cost[static_cast<std::size_t>(j)] = inkAt(left, j);
    for (std::int32_t x = left + 1; x <= right; ++x) {
        std::int8_t* from = step.data() + static_cast<std::size_t>(x - left) * g;
        for (std::int32_t j = 0; j < gap; ++j) {
            std::int32_t best = cost[static_cast<std::size_t>(j)];
            std::int8_t move = 0;
            for (const std::int8_t d : {std::int8_t{-1}, std::int8_t{1}}) {
                const std::int32_t k = j + d;
                if (k >= 0 && k < gap && cost[static_cast<std::size_t>(k)] < best) {
                    best = cost[static_cast<std::size_t>(k)];
                    move = d;
                }
            }
            next[static_cast<std::size_t>(j)] = best + inkAt(x, j);
            from[j] = move;
        }
        cost.swap(next);
    }
    std::int32_t j = static_cast<std::int32_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    std::vector<std::int32_t> cut(static_cast<std::size_t>(width));
    for (std::int32_t x = right; x >= left; --x) {
        cut[static_cast<std::size_t>(x - left)] = upperCore + 1 + j - (2 * j < gap ? 0 : 1);
        j += step[static_cast<std::size_t>(x - left) * g + static_cast<std::size_t>(j)];
    }
    return cut;
}

} // namespace

std::vector<LineInk> AssignLineInk(const BlockPlaneInk& ink, const std::vector<scan::ScanLine>& lines,
                                   std::span<const LinePath> paths, int factor, double textHeight)
{
    std::vector<LineInk> out(lines.size());
    if (lines.empty())
        return out;
    const scan::InkGrid& plane = *ink.plane;
    // Ink joins lines up to `reach` columns past their ends, so also past
    // the plane's sides.
    const auto reach = static_cast<std::int32_t>(std::lround(JoinReach * textHeight));
    const Sheared sheared(ink, paths, factor, textHeight, reach);
    std::vector<std::int32_t> profile(static_cast<std::size_t>(sheared.Rows()), 0);
    for (const scan::InkRun& run : ink.runs)
        for (std::int32_t x = run.x0, to; x <= run.x1; x = to + 1) {
            to = sheared.SameRowTo(x, run.x1);
            profile[static_cast<std::size_t>(sheared.Row(x, run.y))] += to - x + 1;
        }
    const std::vector<LineRows> rows = Cores(profile, lines, paths, sheared, factor);
    std::vector<std::int32_t> coreOf(profile.size(), None);
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::int32_t r = rows[k].coreTop; r <= rows[k].coreBottom; ++r)
            coreOf[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(k);

    // Each line's columns, its band in each, so that a letter's ink counts
    // for its baseline only within it (a letter reaching into the next line
    // ends at the band's edge): from its band's columns, grown to the ink
    // that joins it.
    const auto column = [&](std::size_t k, std::int32_t x) {
        const PathSpan span = PathAt(paths[k], (x + 0.5) * factor);
        const auto top = static_cast<std::int32_t>(std::lround(span.top / factor));
        const auto bottom = static_cast<std::int32_t>(std::lround(span.bottom / factor)) - 1;
        return ColumnInk{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), top,
                         bottom, std::numeric_limits<std::int32_t>::min(), sheared.Lean(x)};
    };
    const auto cover = [&](std::size_t k, std::int32_t x0, std::int32_t x1) {
        LineInk& line = out[k];
        if (x0 >= line.first && x1 <= line.last)
            return;
        if (x0 < line.first) {
            std::vector<ColumnInk> grown;
            grown.reserve(static_cast<std::size_t>(line.last - x0 + 1));
            for (std::int32_t x = x0; x < line.first; ++x)
                grown.push_back(column(k, x));
            grown.insert(grown.end(), line.columns.begin(), line.columns.end());
            line.columns.swap(grown);
            line.first = x0;
        }
        for (; line.last < x1; ++line.last)
            line.columns.push_back(column(k, line.last + 1));
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        out[k].first = rows[k].left;
        out[k].last = rows[k].left - 1;
        cover(k, rows[k].left, rows[k].right);
    }
    // Rows top .. bottom of columns x0 .. x1 join line k.
    const auto add = [&](std::int32_t k, std::int32_t x0, std::int32_t x1, std::int32_t top, std::int32_t bottom,
                         bool letter) {
        if (x0 > x1)
            return;
        LineInk& line = out[static_cast<std::size_t>(k)];
        cover(static_cast<std::size_t>(k), x0, x1);
        for (std::int32_t x = x0; x <= x1; ++x) {
            ColumnInk& c = line.columns[static_cast<std::size_t>(x - line.first)];
            c.top = std::min(c.top, top);
            c.bottom = std::max(c.bottom, bottom);
            if (letter && top >= c.bandTop && top <= c.bandBottom)
                c.letterBottom = std::max(c.letterBottom, top);
        }
    };
    const auto reaches = [&](std::size_t k, const scan::Component& c) {
        return c.right >= rows[k].left - reach && c.left <= rows[k].right + reach;
    };
    // The line whose core is nearest the centre of `c`, within JoinDistance.
    const double limit = JoinDistance * textHeight;
    const auto nearest = [&](const scan::Component& c) {
        const std::int32_t x = std::clamp((c.left + c.right) / 2, -reach, plane.width + reach - 1);
        const double q = sheared.Row(x, 0) + (c.top + c.bottom) * 0.5;
        std::int32_t best = None;
        double bestDistance = limit;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (!reaches(k, c))
                continue;
            const double d = q < rows[k].coreTop      ? rows[k].coreTop - q
                             : q > rows[k].coreBottom ? (q - rows[k].coreBottom) * BelowCore
                                                      : 0.0;
            if (d <= bestDistance) {
                bestDistance = d;
                best = static_cast<std::int32_t>(k);
            }
        }
        return best;
    };

    // The runs of each component together.
    const std::size_t n = ink.components.size();
    std::vector<std::size_t> start(n + 1, 0);
    for (const scan::InkRun& run : ink.runs)
        ++start[static_cast<std::size_t>(run.component) + 1];
    for (std::size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    std::vector<std::size_t> order(ink.runs.size());
    {
        std::vector<std::size_t> at(start.begin(), start.end() - 1);
        for (std::size_t r = 0; r < ink.runs.size(); ++r)
            order[at[static_cast<std::size_t>(ink.runs[r].component)]++] = r;
    }

    // The cores a component inks, and the rows it inks in each.
    struct Touch {
        std::int32_t line, top, bottom;
    };
    std::vector<Touch> touches;
    std::vector<std::int32_t> touched;
    for (std::size_t i = 0; i < n; ++i) {
        const scan::Component& c = ink.components[i];
        const bool letter = c.Height() >= scan::LetterFraction * textHeight;
        touches.clear();
        for (std::size_t o = start[i]; o < start[i + 1]; ++o) {
            const scan::InkRun& run = ink.runs[order[o]];
            for (std::int32_t x = run.x0, to; x <= run.x1; x = to + 1) {
                to = sheared.SameRowTo(x, run.x1);
                const std::int32_t q = sheared.Row(x, run.y), k = coreOf[static_cast<std::size_t>(q)];
                if (k == None || !reaches(static_cast<std::size_t>(k), c))
                    continue;
                const auto t = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.line == k; });
                if (t == touches.end()) {
                    touches.push_back({k, q, q});
                } else {
                    t->top = std::min(t->top, q);
                    t->bottom = std::max(t->bottom, q);
                }
            }
        }
        // A core counts when the component crosses enough of it (a letter's
        // body, not a descender's tip reaching into the next line).
        touched.clear();
        double most = 0.0;
        std::int32_t deepest = None;
        for (const Touch& t : touches) {
            const LineRows& r = rows[static_cast<std::size_t>(t.line)];
            const double share = (t.bottom - t.top + 1.0) / (r.coreBottom - r.coreTop + 1.0);
            if (share >= CoreCover)
                touched.push_back(t.line);
            if (share > most) {
                most = share;
                deepest = t.line;
            }
        }
        if (touched.empty() && deepest != None)
            touched.push_back(deepest);
        if (touched.empty()) {
            const std::int32_t k = nearest(c);
            if (k != None)
                touched.push_back(k);
        }
        if (touched.size() == 1) {
            for (std::size_t o = start[i]; o < start[i + 1]; ++o) {
                const scan::InkRun& run = ink.runs[order[o]];
                add(touched.front(), run.x0, run.x1, run.y, run.y, letter);
            }
            continue;
        }
        if (touched.empty())
            continue;
        // Ink in several cores: cut between each two lines it joins.
        std::sort(touched.begin(), touched.end());
        std::vector<std::vector<std::int32_t>> cuts;
        for (std::size_t t = 0; t + 1 < touched.size(); ++t)
            cuts.push_back(Seam(plane, sheared, rows[static_cast<std::size_t>(touched[t])].coreBottom,
                                rows[static_cast<std::size_t>(touched[t + 1])].coreTop, c.left, c.right));
        for (std::size_t o = start[i]; o < start[i + 1]; ++o) {
            const scan::InkRun& run = ink.runs[order[o]];
            for (std::int32_t x = run.x0; x <= run.x1; ++x) {
                const std::int32_t q = sheared.Row(x, run.y);
                std::size_t t = 0;
                while (t < cuts.size() && q > cuts[t][static_cast<std::size_t>(x - c.left)])
                    ++t;
                add(touched[t], x, x, run.y, run.y, letter);
            }
        }
    }
    for (const scan::Component& s : ink.specks) {
        const std::int32_t k = nearest(s);
        if (k == None)
            continue;
        add(k, std::max(-reach, s.left), std::min(plane.width + reach - 1, s.right), s.top, s.bottom, false);
    }

    // A line no ink joined has no columns.
    for (LineInk& line : out)
        if (std::none_of(line.columns.begin(), line.columns.end(), HasInk))
            line = LineInk{};
    return out;
}

} // namespace page
