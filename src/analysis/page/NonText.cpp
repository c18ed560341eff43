#include "analysis/page/NonText.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>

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

} // namespace

NonText FindNonText(const scan::Components& found, std::int32_t textHeight)
{
    NonText parts;
    const double th = std::max(1, textHeight);
    parts.marked.assign(found.list.size(), false);
    std::vector<CellBox> pictures;
    for (std::size_t i = 0; i < found.list.size(); ++i) {
        const scan::Component& c = found.list[i];
        if (IsPicture(c, th)) {
            pictures.push_back(BoxOf(c));
            parts.marked[i] = true;
        } else if (IsStroke(c, th)) {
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
