#include "analysis/scan/LineGeometry.h"

#include "analysis/scan/ScanBands.h"
#include "analysis/scan/SkipPaper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace scan {

namespace {

// Columns that share one shift across the lines: cell (x, y) of such a run
// lies on profile row y + shift (+ the profile's offset).
struct ColumnRun {
    std::int32_t x0, x1, shift;
};

// The plane sheared along the skew: the centre (X, Y) = (x + 0.5, y + 0.5) of
// a cell reads along the lines as q = Y + X tan(skew), and cell (x, y) counts
// on profile row y + round(X tan(skew)) + offset, so q lies within that row's
// [r - offset, r - offset + 1].
struct Shear {
    std::vector<ColumnRun> runs;
    std::int32_t offset = 0;
    std::int32_t rows = 0;
};

// The shift of column x's cells.
std::int32_t ShiftAt(std::int32_t x, double slope) { return static_cast<std::int32_t>(std::lround((x + 0.5) * slope)); }

Shear MakeShear(const InkGrid& plane, double slope)
{
    Shear shear;
    std::int32_t low = 0, high = 0;
    for (std::int32_t x = 0; x < plane.width; ++x) {
        const std::int32_t shift = ShiftAt(x, slope);
        if (shear.runs.empty() || shear.runs.back().shift != shift)
            shear.runs.push_back({x, x, shift});
        else
            shear.runs.back().x1 = x;
        low = std::min(low, shift);
        high = std::max(high, shift);
    }
    shear.offset = -low;
    shear.rows = plane.height + high - low;
    return shear;
}

// Ink count and ink span (first to last ink cell) of every profile row.
struct RowInk {
    std::vector<std::int32_t> counts;
    std::vector<std::int32_t> spans;
};

RowInk Profile(const InkGrid& plane, const Shear& shear)
{
    const auto rows = static_cast<std::size_t>(shear.rows);
    RowInk out{std::vector<std::int32_t>(rows, 0), std::vector<std::int32_t>(rows, 0)};
    std::vector<std::int32_t> first(rows, std::numeric_limits<std::int32_t>::max()), last(rows, -1);
    for (std::int32_t y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.Row(y);
        if (SkipPaper(row, 0, plane.width) == plane.width)
            continue; // a row of paper adds nothing
        for (const ColumnRun& run : shear.runs) {
            const std::int32_t start = SkipPaper(row, run.x0, run.x1 + 1);
            if (start > run.x1)
                continue;
            std::int32_t n = 0;
            for (std::int32_t x = start; x <= run.x1; ++x)
                n += row[x];
            const auto r = static_cast<std::size_t>(y + run.shift + shear.offset);
            out.counts[r] += n;
            first[r] = std::min(first[r], start);
            if (run.x1 > last[r]) {
                std::int32_t x = run.x1;
                while (!row[x])
                    --x;
                last[r] = std::max(last[r], x);
            }
        }
    }
    for (std::size_t r = 0; r < rows; ++r)
        if (last[r] >= 0)
            out.spans[r] = last[r] - first[r] + 1;
    return out;
}

// Letters along the profile: the rows holding a letter's centre, and the
// span of the letters crossing each row (first to last cell), which specks
// and dirt never widen.
struct LetterProfile {
    LetterRows centres;
    std::vector<std::int32_t> spans;
};

// Marks the centre of each piece of a letter chain over profile rows top ..
// bottom, the chain cut at the valleys of the profile between the lines it
// spans: a row inked least within half a text height either side, inked
// under ChainValleyShare of the most inked row of the piece above it and of
// the piece below it. A chain's one centre lies in one of its lines (or
// between them), and a short line whose letters all touch the line above
// has none of its own.
void MarkChainPieces(LetterRows& centres, std::span<const std::int32_t> profile, std::int32_t top,
                     std::int32_t bottom, std::int32_t textHeight)
{
    const std::int32_t half = std::max(1, textHeight / 2);
    if (bottom - top < 2 * half)
        return;
    const auto ink = [&](std::int32_t r) { return profile[static_cast<std::size_t>(r)]; };
    // The most inked row from each row down to the bottom, and from the
    // last cut (or the top) down to the row looked at.
    std::vector<std::int32_t> mostBelow(static_cast<std::size_t>(bottom - top) + 2, 0);
    for (std::int32_t r = bottom; r >= top; --r) {
        const auto at = static_cast<std::size_t>(r - top);
        mostBelow[at] = std::max(ink(r), mostBelow[at + 1]);
    }
    std::int32_t mostAbove = 0;
    for (std::int32_t r = top; r < top + half; ++r)
        mostAbove = std::max(mostAbove, ink(r));
    std::vector<std::int32_t> cuts;
    for (std::int32_t r = top + half; r <= bottom - half; ++r) {
        mostAbove = std::max(mostAbove, ink(r));
        bool least = true;
        for (std::int32_t k = r - half; k <= r + half && least; ++k)
            least = ink(k) > ink(r) || (ink(k) == ink(r) && k >= r);
        if (least && ink(r) < ChainValleyShare * mostAbove &&
            ink(r) < ChainValleyShare * mostBelow[static_cast<std::size_t>(r - top)]) {
            cuts.push_back(r);
            mostAbove = ink(r);
        }
    }
    if (cuts.empty())
        return;
    cuts.insert(cuts.begin(), top);
    cuts.push_back(bottom);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
        centres[static_cast<std::size_t>((cuts[k] + cuts[k + 1]) / 2)] = true;
}

LetterProfile Letters(const std::vector<Component>& letters, const Shear& shear, double slope,
                      std::span<const std::int32_t> profile, std::int32_t textHeight)
{
    const auto rows = static_cast<std::size_t>(shear.rows);
    LetterProfile out{LetterRows(rows, false), std::vector<std::int32_t>(rows, 0)};
    std::vector<std::int32_t> first(rows, std::numeric_limits<std::int32_t>::max()), last(rows, -1);
    for (const Component& c : letters) {
        const std::int32_t shift = ShiftAt((c.left + c.right) / 2, slope) + shear.offset;
        out.centres[static_cast<std::size_t>((c.top + c.bottom) / 2 + shift)] = true;
        if (c.Height() > ChainHeight * textHeight && c.Width() >= ChainWidthRatio * c.Height())
            MarkChainPieces(out.centres, profile, std::max(0, c.top + shift),
                            std::min(shear.rows - 1, c.bottom + shift), textHeight);
        for (std::int32_t y = c.top; y <= c.bottom; ++y) {
            const auto r = static_cast<std::size_t>(std::clamp(y + shift, 0, shear.rows - 1));
            first[r] = std::min(first[r], c.left);
            last[r] = std::max(last[r], c.right);
        }
    }
    for (std::size_t r = 0; r < rows; ++r)
        if (last[r] >= 0)
            out.spans[r] = last[r] - first[r] + 1;
    return out;
}

// A letter as the lines read it: its rows across them (top, centre and
// bottom on the profile), the columns along them it spans (as
// InkAlongLines counts columns) and its ink.
struct LetterPlace {
    std::int32_t top, centre, bottom;
    std::int32_t first, last;
    std::int64_t area;
};

std::vector<LetterPlace> PlaceLetters(const std::vector<Component>& letters, const Shear& shear, double slope,
                                      double cosine, double sine, std::int32_t columnOffset)
{
    std::vector<LetterPlace> places;
    places.reserve(letters.size());
    for (const Component& c : letters) {
        const std::int32_t shift = ShiftAt((c.left + c.right) / 2, slope) + shear.offset;
        const double x = (c.left + c.right + 1) * 0.5, y = (c.top + c.bottom + 1) * 0.5;
        const auto column = static_cast<std::int32_t>(std::floor(x * cosine - y * sine)) + columnOffset;
        const std::int32_t half = c.Width() / 2;
        places.push_back({c.top + shift, (c.top + c.bottom) / 2 + shift, c.bottom + shift, column - half,
                          column + half, c.area});
    }
    return places;
}

// Each line's ink along the lines: cells counted by column of u = X cos -
// Y sin (floored, plus `offset` to keep columns from 0).
struct AlongLines {
    std::int32_t offset = 0;
    std::int32_t columns = 0;
    std::vector<std::vector<std::int32_t>> ink; // by line, then column
};

AlongLines InkAlongLines(const InkGrid& plane, const Shear& shear, const std::vector<RowSpan>& bands,
                         double cosine, double sine)
{
    std::vector<std::int32_t> bandOf(static_cast<std::size_t>(shear.rows), -1);
    for (std::size_t b = 0; b < bands.size(); ++b)
        for (std::int32_t r = bands[b].first; r <= bands[b].last; ++r)
            bandOf[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(b);
    AlongLines along;
    along.offset = static_cast<std::int32_t>(std::ceil(std::abs(sine) * (plane.height + 1))) + 1;
    along.columns = plane.width + 2 * along.offset + 2;
    along.ink.assign(bands.size(), std::vector<std::int32_t>(static_cast<std::size_t>(along.columns), 0));
    std::vector<double> xu(static_cast<std::size_t>(plane.width));
    for (std::int32_t x = 0; x < plane.width; ++x)
        xu[static_cast<std::size_t>(x)] = (x + 0.5) * cosine + along.offset;
    for (std::int32_t y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.Row(y);
        if (SkipPaper(row, 0, plane.width) == plane.width)
            continue;
        const double yu = (y + 0.5) * sine;
        for (const ColumnRun& run : shear.runs) {
            const std::int32_t band = bandOf[static_cast<std::size_t>(y + run.shift + shear.offset)];
            if (band < 0)
                continue;
            std::int32_t* ink = along.ink[static_cast<std::size_t>(band)].data();
            // The offset keeps xu - yu positive, so truncation is the floor.
            // Past paper, the cells are counted eight at a time without a
            // branch a cell (text alternates ink and paper cell by cell).
            const std::int32_t end = run.x1 + 1;
            for (std::int32_t x = SkipPaper(row, run.x0, end); x < end; x = SkipPaper(row, x, end)) {
                const std::int32_t stop = std::min(end, x + 8);
                for (; x < stop; ++x)
                    ink[static_cast<std::int32_t>(xu[static_cast<std::size_t>(x)] - yu)] += row[x] != 0;
            }
        }
    }
    return along;
}

// How far a line's ink groups reach (Reach): a group joins with at least
// `minimumInk`, or beyond `farGap` columns of the reach so far with at
// least `farInk` or `farShare` of the line's largest group.
struct ReachRule {
    std::int32_t gap;
    std::int64_t minimumInk;
    std::int32_t farGap;
    std::int64_t farInk;
    double farShare;
};

// A line's reach along the lines, in columns: its ink in groups split where
// more than `gap` columns are empty, from the group with the most ink out
// over every group the rule joins (specks and dirt out in the margins, at
// a page's edge beyond a table's row, do not stretch the line).
std::pair<std::int32_t, std::int32_t> Reach(const std::vector<std::int32_t>& ink, const ReachRule& rule)
{
    const std::int32_t gap = rule.gap;
    const std::int64_t minimumInk = rule.minimumInk;
    struct Group {
        std::int32_t first, last;
        std::int64_t mass;
    };
    std::vector<Group> groups;
    std::int32_t empty = 0;
    for (std::int32_t u = 0; u < static_cast<std::int32_t>(ink.size()); ++u) {
        const std::int32_t v = ink[static_cast<std::size_t>(u)];
        if (v == 0) {
            ++empty;
            continue;
        }
        if (groups.empty() || empty > gap)
            groups.push_back({u, u, 0});
        groups.back().last = u;
        groups.back().mass += v;
        empty = 0;
    }
    if (groups.empty())
        return {0, static_cast<std::int32_t>(ink.size()) - 1};
    const auto main = static_cast<std::size_t>(
        std::max_element(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.mass < b.mass; }) -
        groups.begin());
    if (groups[main].mass < minimumInk) // no group is large enough: the whole ink
        return {groups.front().first, groups.back().last};
    const auto joins = [&](const Group& g, std::int32_t distance) {
        if (distance > rule.farGap)
            return g.mass >= minimumInk &&
                   (g.mass >= rule.farInk || static_cast<double>(g.mass) >= rule.farShare * groups[main].mass);
        return g.mass >= minimumInk;
    };
    std::int32_t first = groups[main].first, last = groups[main].last;
    for (std::size_t g = main + 1; g < groups.size(); ++g)
        if (joins(groups[g], groups[g].first - last - 1))
            last = groups[g].last;
    for (std::size_t g = main; g-- > 0;)
        if (joins(groups[g], first - groups[g].last - 1))
            first = groups[g].first;
    return {first, last};
}

// The ink of `ink` over columns first .. last.
std::int64_t InkOver(const std::vector<std::int32_t>& ink, std::int32_t first, std::int32_t last)
{
    std::int64_t sum = 0;
    for (std::int32_t u = first; u <= last; ++u)
        sum += ink[static_cast<std::size_t>(u)];
    return sum;
}

// Whether, of the letters over columns first .. last, those centred outside
// `band` ink more of its rows than those centred in it (each letter's area
// taken in the share of its rows that lie in the band).
bool LettersFromOutside(const std::vector<LetterPlace>& letters, const RowSpan& band, std::int32_t first,
                        std::int32_t last)
{
    double inside = 0.0, outside = 0.0;
    for (const LetterPlace& l : letters) {
        if (l.last < first || l.first > last || l.bottom < band.first || l.top > band.last)
            continue;
        const std::int32_t rows = std::min(l.bottom, band.last) - std::max(l.top, band.first) + 1;
        const double share = static_cast<double>(l.area) * rows / (l.bottom - l.top + 1);
        if (l.centre >= band.first && l.centre <= band.last)
            inside += share;
        else
            outside += share;
    }
    return inside < outside;
}

// Folds into its neighbour each band that is that neighbour's ascenders or
// descenders: over the columns its ink reaches, it touches the neighbour
// (their ink runs on across the cut), inks less than TailShare of the
// neighbour's ink there (a line of its own, however short, inks its
// columns as fully as the lines beside it), and its rows are inked more by
// letters centred outside it than by letters centred in it (its letters
// are the neighbour's; an accent or a dot is no letter). Of two such
// neighbours it joins the one inking those columns more.
void FoldTails(std::vector<RowSpan>& bands, AlongLines& along, const std::vector<LetterPlace>& letters,
               const ReachRule& reach)
{
    const auto columns = static_cast<std::int32_t>(along.ink.empty() ? 0 : along.ink.front().size());
    for (std::size_t b = 0; b < bands.size();) {
        const std::vector<std::int32_t>& ink = along.ink[b];
        auto [first, last] = Reach(ink, reach);
        first = std::max(first, 0);
        last = std::min(last, columns - 1);
        const auto own = static_cast<double>(InkOver(ink, first, last));
        std::size_t into = b;
        std::int64_t most = 0;
        for (const std::size_t n : {b - 1, b + 1}) {
            if (n >= bands.size()) // b - 1 wraps past the first band
                continue;
            const RowSpan& upper = bands[std::min(b, n)];
            const RowSpan& lower = bands[std::max(b, n)];
            const std::int64_t theirs = InkOver(along.ink[n], first, last);
            if (upper.last + 1 >= lower.first && own < TailShare * static_cast<double>(theirs) && theirs > most) {
                most = theirs;
                into = n;
            }
        }
        if (into == b || !LettersFromOutside(letters, bands[b], first, last)) {
            ++b;
            continue;
        }
        bands[into] = {std::min(bands[into].first, bands[b].first), std::max(bands[into].last, bands[b].last)};
        std::vector<std::int32_t>& target = along.ink[into];
        for (std::size_t u = 0; u < target.size(); ++u)
            target[u] += ink[u];
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
        along.ink.erase(along.ink.begin() + static_cast<std::ptrdiff_t>(b));
        b = std::min(b, into); // the grown band is looked at again
    }
}

std::int32_t Clip(double v, int size) { return std::clamp(static_cast<std::int32_t>(v), 0, size - 1); }

} // namespace

std::vector<ScanLine> FindLines(const InkGrid& plane, const TextSize& text, double skew,
                                std::int32_t threshold, int pageWidth, int pageHeight)
{
    const double radians = skew * std::numbers::pi / 180.0;
    const double slope = std::tan(radians), cosine = std::cos(radians), sine = std::sin(radians);
    const Shear shear = MakeShear(plane, slope);
    const RowInk rowInk = Profile(plane, shear);
    const std::vector<std::int32_t>& profile = rowInk.counts;

    BandRule rule;
    rule.threshold = std::max(0, threshold) / plane.factor;
    rule.textHeight = std::max(1, text.height);
    rule.minimumInk = std::max<std::int64_t>(1, text.area / LeastLineInkDivisor);
    const LetterProfile letters = Letters(text.letters, shear, slope, profile, rule.textHeight);
    // A row's span is the narrower of its ink's and its letters': ink far
    // out is dirt, and letters joined across lines reach wider than the
    // row's own ink.
    std::vector<std::int32_t> spans(profile.size());
    for (std::size_t r = 0; r < spans.size(); ++r)
        spans[r] = std::min(rowInk.spans[r], letters.spans[r]);
    std::vector<RowSpan> bands = FindScanBands(profile, spans, rule, letters.centres);
    AlongLines along = InkAlongLines(plane, shear, bands, cosine, sine);
    const ReachRule reach{3 * rule.textHeight, rule.minimumInk,
                          static_cast<std::int32_t>(FarGroupGap * rule.textHeight),
                          std::max<std::int64_t>(1, static_cast<std::int64_t>(FarGroupLetters * text.area)),
                          FarGroupShare};
    FoldTails(bands, along, PlaceLetters(text.letters, shear, slope, cosine, sine, along.offset), reach);

    const double f = plane.factor;
    std::vector<ScanLine> lines;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const std::vector<std::int32_t>& ink = along.ink[b];
        if (std::all_of(ink.begin(), ink.end(), [](std::int32_t v) { return v == 0; }))
            continue;
        const auto [first, last] = Reach(ink, reach);
        ScanLine line{};
        if (skew == 0.0) { // columns are cells
            line.left = Clip((first - along.offset) * f, pageWidth);
            line.right = Clip((last - along.offset + 1) * f - 1, pageWidth);
            line.top = Clip(bands[b].first * f, pageHeight);
            line.bottom = Clip((bands[b].last + 1) * f - 1, pageHeight);
            lines.push_back(line);
            continue;
        }
        // The rotated rectangle: u along the lines, v = q cos across them.
        const double v0 = (bands[b].first - shear.offset) * cosine;
        const double v1 = (bands[b].last + 1 - shear.offset) * cosine;
        const double u0 = first - along.offset, u1 = last + 1 - along.offset;
        const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (int k = 0; k < 4; ++k) {
            const double x = (us[k] * cosine + vs[k] * sine) * f;
            const double y = (-us[k] * sine + vs[k] * cosine) * f;
            line.polygon[static_cast<std::size_t>(k)] = {static_cast<std::int32_t>(std::lround(x)),
                                                         static_cast<std::int32_t>(std::lround(y))};
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        line.hasPolygon = true;
        line.left = Clip(std::floor(minX), pageWidth);
        line.right = Clip(std::ceil(maxX) - 1, pageWidth);
        line.top = Clip(std::floor(minY), pageHeight);
        line.bottom = Clip(std::ceil(maxY) - 1, pageHeight);
        lines.push_back(line);
    }
    return lines;
}

} // namespace scan
