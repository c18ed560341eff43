#pragma once

#include <linefinder/Lines.h>

namespace handmade {

// A page such as the page analysis gives: a running header and a page
// number on one row, a column with a marginal note (its outline not a
// rectangle), a picture and a rule, in reading order; lines with baselines
// (one without), the print space and the resolution.
inline linefinder::PageLines RegionsPage()
{
    using linefinder::Region;
    using linefinder::RegionKind;
    using linefinder::TextType;
    linefinder::PageLines page;
    page.method = linefinder::Method::Scan;
    page.ink = linefinder::InkRule::NormalisedOtsu;
    page.facts.fileName = "book/p12.tif";
    page.facts.width = 2000;
    page.facts.height = 3000;
    page.facts.xResolution = 300;
    page.facts.yResolution = 300;
    page.printSpace = linefinder::Box{80, 60, 1950, 2900};
    page.lines = {
        {{400, 100, 1500, 150}, {}, {{400, 141}, {1500, 141}}, 0},
        {{1800, 100, 1900, 150}, {}, {{1800, 141}, {1900, 141}}, 1},
        {{200, 300, 950, 350}, {}, {{200, 340}, {575, 336}, {950, 340}}, 2},
        {{200, 400, 950, 450}, {}, {}, 2},
        {{90, 320, 180, 360}, {}, {{90, 355}, {180, 355}}, 3},
    };
    page.regions = {
        Region{RegionKind::Text, TextType::Header, {400, 100, 1500, 150}, {}, {0}},
        Region{RegionKind::Text, TextType::PageNumber, {1800, 100, 1900, 150}, {}, {1}},
        Region{RegionKind::Text, TextType::Unknown, {200, 300, 950, 450}, {}, {2, 3}},
        Region{RegionKind::Text, TextType::Marginalia, {90, 320, 180, 360},
               {{90, 320}, {181, 320}, {181, 361}, {90, 361}, {90, 340}}, {4}},
        Region{RegionKind::Image, TextType::Unknown, {1050, 500, 1800, 1200}, {}, {}},
        Region{RegionKind::Separator, TextType::Unknown, {995, 300, 1004, 2600}, {}, {}},
    };
    return page;
}

} // namespace handmade
