// The page analysis's picture: the whole page as it is, the regions'
// outlines by kind, the lines and baselines over it.
#include "drawing/AnnotationPicture.h"
#include "drawing/ProfilePanel.h"
#include "platform/graphics/ImageColours.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t PageGrey = 180;

// A grey page, every pixel PageGrey.
Image GreyPage(int width, int height)
{
    Image page;
    page.format = PixelFormat::Grey8;
    page.width = width;
    page.height = height;
    page.stride = static_cast<std::size_t>(width);
    page.bytes.assign(page.stride * static_cast<std::size_t>(height), PageGrey);
    return page;
}

std::uint32_t At(const Image& picture, int x, int y) { return PixelColor(ColourAt(picture, x, y)); }

linefinder::PageLines PageWithRegions()
{
    using linefinder::Region;
    using linefinder::RegionKind;
    using linefinder::TextType;
    linefinder::PageLines found;
    found.method = linefinder::Method::Scan;
    found.ink = linefinder::InkRule::NormalisedOtsu;
    found.facts.width = 200;
    found.facts.height = 120;
    // A line over the bottom-left pixel: the window's rule would take its
    // blue as the transparent colour and hide the page under white.
    found.lines = {{{0, 100, 90, 119}, {}, {{2, 115}, {88, 115}}, 0}};
    found.regions = {
        Region{RegionKind::Text, TextType::Paragraph, {0, 90, 95, 119}, {}, {0}},
        Region{RegionKind::Image, TextType::Unknown, {120, 10, 180, 60},
               {{120, 10}, {180, 10}, {180, 60}, {150, 70}, {120, 60}}, {}},
        Region{RegionKind::Separator, TextType::Unknown, {110, 5, 112, 115}, {}, {}},
    };
    return found;
}

TEST(PageAnalysisPicture, ShowsThePageAsItIsWithRegionsLinesAndBaselines)
{
    const Image page = GreyPage(200, 120);
    const Image picture = drawing::ComposeAnnotation(page, PageWithRegions());
    ASSERT_EQ(picture.width, 200 + ProfileGap + ProfilePanelWidth);
    ASSERT_EQ(picture.height, 120);

    // Everything not marked is the page's own grey.
    const std::uint32_t grey = 0x010101u * PageGrey;
    int pageGrey = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            pageGrey += At(picture, x, y) == grey;
    EXPECT_GT(pageGrey, 200 * 120 * 9 / 10);

    EXPECT_EQ(At(picture, 50, 90), 0x00A000u) << "the text region's top edge";
    EXPECT_EQ(At(picture, 150, 10), 0xFF8000u) << "the picture's top edge";
    EXPECT_EQ(At(picture, 165, 65), 0xFF8000u) << "on the picture's outline, below its box's corner";
    EXPECT_EQ(At(picture, 111, 5), 0xC000C0u) << "the rule's top edge";
    EXPECT_EQ(At(picture, 45, 100), 0x0000FFu) << "the line's box";
    EXPECT_EQ(At(picture, 45, 115), 0xE00000u) << "its baseline";
    EXPECT_EQ(At(picture, 45, 110), grey) << "inside the line, the page";
}

// A page without regions: its lines alone, no region drawn round them.
TEST(PageAnalysisPicture, WithoutRegionsHasTheLinesAlone)
{
    linefinder::PageLines found = PageWithRegions();
    found.regions.clear();
    found.lines[0].baseline.clear();
    const Image picture = drawing::ComposeAnnotation(GreyPage(200, 120), found);
    EXPECT_EQ(At(picture, 45, 100), 0x0000FFu);
    EXPECT_EQ(At(picture, 50, 90), 0x010101u * PageGrey);
    EXPECT_EQ(At(picture, 150, 10), 0x010101u * PageGrey);
}

} // namespace
