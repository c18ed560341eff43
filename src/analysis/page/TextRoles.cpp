#include "analysis/page/TextRoles.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>

namespace page {

void SetTextRoles(std::vector<PageRegion>& regions, double textHeight)
{
    std::vector<PageRegion*> main;
    for (PageRegion& r : regions)
        if (r.kind == RegionKind::Text && r.role != TextRole::Marginalia)
            main.push_back(&r);
    if (main.empty())
        return;
    std::int32_t left = main.front()->box.left, right = main.front()->box.right;
    for (const PageRegion* r : main) {
        left = std::min(left, r->box.left);
        right = std::max(right, r->box.right);
    }
    // A one-line region on the same row as r, or one wholly below (above) it.
    const auto sameRow = [](const PageRegion* r, const PageRegion* o) {
        return o->lines.size() == 1 && o->box.top <= r->box.bottom && r->box.top <= o->box.bottom;
    };
    for (PageRegion* r : main) {
        if (r->lines.size() > 1) {
            r->role = TextRole::Paragraph;
            continue;
        }
        const bool isShort = r->box.right - r->box.left + 1 <= ShortLineWidth * textHeight;
        const bool top = std::all_of(main.begin(), main.end(), [&](const PageRegion* o) {
            return o == r || sameRow(r, o) || r->box.bottom < o->box.top;
        });
        const bool bottom = std::all_of(main.begin(), main.end(), [&](const PageRegion* o) {
            return o == r || sameRow(r, o) || o->box.bottom < r->box.top;
        });
        if (top && main.size() > 1)
            r->role = isShort ? TextRole::PageNumber : TextRole::Header;
        else if (bottom && main.size() > 1 && isShort && 2 * r->box.left > left + right)
            r->role = TextRole::CatchWord;
    }
}

} // namespace page
