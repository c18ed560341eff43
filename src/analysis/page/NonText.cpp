#include "analysis/page/NonText.h"

#include "analysis/page/PageTuning.h"
#include "analysis/scan/Tuning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace page {

namespace {

CellBox BoxOf(const scan::Component& c)
{
    return {c.left, c.top, c.right, c.bottom};
}

bool IsPicture(const scan::Component& c, double th)
{
    const double box = static_cast<double>(c.Width()) * c.Height();
    return c.Width() >= PictureSize * th && c.Height() >= PictureSize * th && c.area >= PictureFill * box;
}

// A net: a large component that inks little of its box (NetSize, NetFill).
bool IsNet(const scan::Component& c, double th)
{
    const double box = static_cast<double>(c.Width()) * c.Height();
    return c.Width() >= NetSize * th && c.Height() >= NetSize * th && c.area < NetFill * box;
}

// A long stroke: at least RuleLength long, its ink spread along that length
// at most RuleThickness thick.
bool IsStroke(const scan::Component& c, double th)
{
    const std::int32_t length = std::max(c.Width(), c.Height());
    return length >= RuleLength * th && static_cast<double>(c.area) <= RuleThickness * th * length;
}

// A rule: a straight stroke, its box no thicker than RuleWander text
// heights and RuleSlant of its length (a sheet's edge bent round a corner
// or a flourish is a stroke, not a rule).
bool IsStraight(const scan::Component& c, double th)
{
    const std::int32_t length = std::max(c.Width(), c.Height()), across = std::min(c.Width(), c.Height());
    return across <= RuleWander * th + RuleSlant * length;
}

// An underline: a rule along the lines with letters (components at least
// half a text height tall) standing on it, their feet within
// UnderlineReach above its top, over at least UnderlineCover of its
// length. It is part of the line it underlines, not a separator.
bool IsUnderline(const scan::Component& rule, const scan::Components& found, double th)
{
    if (rule.Height() >= rule.Width())
        return false;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const scan::Component& c : found.list) {
        const std::int32_t x = (c.left + c.right) / 2;
        if (&c != &rule && c.Height() >= 0.5 * th && c.top < rule.top && c.bottom <= rule.bottom &&
            c.bottom >= rule.top - UnderlineReach * th && x >= rule.left && x <= rule.right)
            spans.push_back({std::max(c.left, rule.left), std::min(c.right, rule.right)});
    }
    std::sort(spans.begin(), spans.end());
    std::int32_t covered = 0, end = rule.left - 1;
    for (const auto& [left, right] : spans) {
        covered += std::max(0, right - std::max(left, end + 1) + 1);
        end = std::max(end, right);
    }
    return covered >= UnderlineCover * rule.Width();
}

bool Inside(const CellBox& box, std::int32_t x, std::int32_t y)
{
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

bool Overlap(const CellBox& a, const CellBox& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Merges overlapping boxes until none overlap.
std::vector<CellBox> Merged(std::vector<CellBox> boxes)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
            for (std::size_t k = i + 1; k < boxes.size(); ++k)
                if (Overlap(boxes[i], boxes[k])) {
                    boxes[i].Add(boxes[k]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
                    joined = true;
                    break;
                }
    }
    return boxes;
}

// Whether c is a piece of the rule: as thin as it, within half a text
// height of its line, and drawn along it (a broken rule's fragments).
bool OnRule(const scan::Component& c, const CellBox& rule, double th)
{
    const double reach = 0.5 * th;
    if (rule.Height() > rule.Width())
        return c.Width() <= std::max<double>(rule.Width(), reach) && c.left >= rule.left - reach &&
               c.right <= rule.right + reach && c.Height() >= c.Width();
    return c.Height() <= std::max<double>(rule.Height(), reach) && c.top >= rule.top - reach &&
           c.bottom <= rule.bottom + reach && c.Width() >= c.Height();
}

// Whether a long thin component is a run of letters joined serif to serif
// (tight small type): across its length, most of its columns (rows, for a
// tall one) hold ink further apart than RuleThickness text heights, the
// stems and bowls of its letters, where a rule's, even a slanting one's,
// span its thickness.
std::vector<bool> JoinedLetters(const scan::Components& found, const std::vector<bool>& strokes, double th)
{
    struct Span {
        std::int32_t low, high;
    };
    std::vector<std::vector<Span>> spans(found.list.size());
    for (std::size_t i = 0; i < found.list.size(); ++i)
        if (strokes[i]) {
            const scan::Component& c = found.list[i];
            spans[i].assign(static_cast<std::size_t>(c.Height() > c.Width() ? c.Height() : c.Width()),
                            {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()});
        }
    for (const scan::InkRun& run : found.runs) {
        const auto i = static_cast<std::size_t>(run.component);
        if (!strokes[i])
            continue;
        const scan::Component& c = found.list[i];
        if (c.Height() > c.Width()) {
            Span& s = spans[i][static_cast<std::size_t>(run.y - c.top)];
            s.low = std::min(s.low, run.x0);
            s.high = std::max(s.high, run.x1);
        } else {
            for (std::int32_t x = run.x0; x <= run.x1; ++x) {
                Span& s = spans[i][static_cast<std::size_t>(x - c.left)];
                s.low = std::min(s.low, run.y);
                s.high = std::max(s.high, run.y);
            }
        }
    }
    std::vector<bool> letters(found.list.size(), false);
    for (std::size_t i = 0; i < found.list.size(); ++i) {
        if (!strokes[i])
            continue;
        std::size_t inked = 0, thick = 0, stems = 0;
        bool inStem = false;
        for (const Span& s : spans[i]) {
            const bool wide = s.low <= s.high && s.high - s.low + 1 > RuleThickness * th;
            inked += s.low <= s.high;
            thick += wide;
            stems += wide && !inStem;
            inStem = wide;
        }
        letters[i] = 2 * thick > inked && static_cast<double>(stems) >= LetterStems * spans[i].size() / th;
    }
    return letters;
}

// The component's ink counted along rows of the given slope, from its
// top-left corner (rows above and below its box for the slant).
std::vector<std::int32_t> SlantedProfile(const scan::Component& c, std::span<const scan::InkRun> runs, double slope)
{
    const auto margin = static_cast<std::int32_t>(std::ceil(std::abs(slope) * c.Width())) + 1;
    std::vector<std::int32_t> profile(static_cast<std::size_t>(c.Height() + 2 * margin), 0);
    for (const scan::InkRun& run : runs)
        for (std::int32_t x = run.x0; x <= run.x1; ++x)
            ++profile[static_cast<std::size_t>(run.y - c.top + margin -
                                               static_cast<std::int32_t>(std::lround((x - c.left) * slope)))];
    return profile;
}

// Whether a picture-sized component is lines of text chained by touching
// letters (tight leading: descenders reaching the next line's ascenders):
// read along its own lines (the slope within the page's skew range whose
// row profile is sharpest), its ink lies in rows of letters parted by
// valleys, rows inked under TextRowValley of the fullest row within a text
// height on either side, TextRowPitchLow to TextRowPitchHigh text heights
// apart on average. A woodcut or an initial inks its rows without such
// valleys, or with the narrow ones of its hatching.
bool ChainedLines(const scan::Component& c, std::span<const scan::InkRun> runs, double th)
{
    std::vector<std::int32_t> best;
    double sharpest = -1.0, bestDegrees = 0.0;
    const auto Try = [&](double degrees) {
        std::vector<std::int32_t> profile = SlantedProfile(c, runs, std::tan(degrees * std::numbers::pi / 180.0));
        double sharpness = 0.0;
        for (const std::int32_t v : profile)
            sharpness += static_cast<double>(v) * v;
        if (sharpness > sharpest) {
            sharpest = sharpness;
            bestDegrees = degrees;
            best = std::move(profile);
        }
    };
    const int coarse = static_cast<int>(std::lround(scan::MaxSkew / TextRowCoarseStep));
    for (int k = -coarse; k <= coarse; ++k)
        Try(k * TextRowCoarseStep);
    const double around = bestDegrees;
    const int fine = static_cast<int>(std::lround(TextRowCoarseStep / TextRowSlopeStep));
    for (int k = 1 - fine; k < fine; ++k)
        if (k != 0)
            Try(around + k * TextRowSlopeStep);
    const auto first = static_cast<std::size_t>(
        std::find_if(best.begin(), best.end(), [](std::int32_t v) { return v > 0; }) - best.begin());
    const auto last = static_cast<std::size_t>(
        best.rend() - std::find_if(best.rbegin(), best.rend(), [](std::int32_t v) { return v > 0; }) - 1);
    const auto reach = static_cast<std::size_t>(std::max(1.0, std::round(th)));
    std::size_t valleys = 0;
    bool inValley = false;
    const auto At = [&](std::size_t r) { return best.begin() + static_cast<std::ptrdiff_t>(r); };
    for (std::size_t r = first + 1; r < last; ++r) {
        const std::int32_t above = *std::max_element(At(r > reach ? r - reach : 0), At(r));
        const std::int32_t below = *std::max_element(At(r + 1), At(std::min(best.size(), r + 1 + reach)));
        const bool valley = best[r] < TextRowValley * std::min(above, below);
        valleys += valley && !inValley;
        inValley = valley;
    }
    const double pitch = static_cast<double>(last - first + 1) / static_cast<double>(valleys + 1);
    return valleys > 0 && pitch >= TextRowPitchLow * th && pitch <= TextRowPitchHigh * th;
}

// By component: picture-sized components that are chained lines of text.
std::vector<bool> TextChains(const scan::Components& found, double th)
{
    std::vector<bool> chains(found.list.size(), false);
    std::vector<std::vector<scan::InkRun>> runs(found.list.size());
    bool any = false;
    for (std::size_t i = 0; i < found.list.size(); ++i)
        any = any || IsPicture(found.list[i], th);
    if (!any)
        return chains;
    for (const scan::InkRun& run : found.runs)
        if (IsPicture(found.list[static_cast<std::size_t>(run.component)], th))
            runs[static_cast<std::size_t>(run.component)].push_back(run);
    for (std::size_t i = 0; i < found.list.size(); ++i)
        chains[i] = !runs[i].empty() && ChainedLines(found.list[i], runs[i], th);
    return chains;
}

} // namespace

NonText FindNonText(const scan::Components& found, std::int32_t textHeight)
{
    NonText parts;
    const double th = std::max(1, textHeight);
    parts.marked.assign(found.list.size(), false);
    parts.underlines.assign(found.list.size(), false);
    std::vector<CellBox> pictures;
    std::vector<bool> strokes(found.list.size(), false);
    for (std::size_t i = 0; i < found.list.size(); ++i)
        strokes[i] = !IsPicture(found.list[i], th) && IsStroke(found.list[i], th);
    const std::vector<bool> letters = JoinedLetters(found, strokes, th);
    const std::vector<bool> chains = TextChains(found, th);
    for (std::size_t i = 0; i < found.list.size(); ++i) {
        const scan::Component& c = found.list[i];
        if (chains[i]) {
            continue;
        } else if (IsPicture(c, th)) {
            pictures.push_back(BoxOf(c));
            parts.marked[i] = true;
        } else if (strokes[i] && !letters[i]) {
            if (IsStraight(c, th) && IsUnderline(c, found, th)) {
                parts.underlines[i] = true;
                continue;
            }
            if (IsStraight(c, th))
                parts.rules.push_back(BoxOf(c));
            parts.marked[i] = true;
        } else if (IsNet(c, th)) {
            parts.marked[i] = true;
        }
    }
    parts.pictures = Merged(std::move(pictures));
    const std::size_t rules = parts.rules.size();
    for (std::size_t i = 0; i < found.list.size(); ++i) {
        const scan::Component& c = found.list[i];
        const std::int32_t x = (c.left + c.right) / 2, y = (c.top + c.bottom) / 2;
        for (const CellBox& picture : parts.pictures)
            if (!parts.marked[i] && Inside(picture, x, y))
                parts.marked[i] = true;
        for (std::size_t r = 0; r < rules && !parts.marked[i]; ++r)
            if (OnRule(c, parts.rules[r], th))
                parts.marked[i] = true;
    }
    return parts;
}

} // namespace page
