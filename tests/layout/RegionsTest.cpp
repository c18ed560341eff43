/*
 * Checks the three layout writers against fixed expectations. Pages without regions must match
 * stored golden files exactly. The "Regions" case is parsed back with XmlDocument and probed by
 * XPath in PAGE XML, ALTO and hOCR. Every page comes from LayoutCaseNamed and every timestamp from
 * TestTime, so the output depends only on the case. The shared line ids and baselines tie the
 * formats together: PAGE XML and ALTO must give the same lines, in the same reading order, the
 * same numbering and the same baseline points.
 */
#include "layout/LayoutCases.h"
#include "layout/LayoutFiles.h"
#include "layout/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using layout_test::LayoutCaseNamed;
using layout_test::TestTime;
using layout_test::XmlDocument;

// Reads in binary mode so the comparison with the writers' output is byte for byte, with no
// newline translation. If the file cannot be opened, the failure names the path, and the empty
// text then fails the comparison as well.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of the Regions case in reading order across its regions,
// numbered so, and the baselines of those that have one (not line_4), as
// PAGE XML and ALTO both write them.
const std::vector<std::string> RegionsLineIds = {"line_1", "line_2", "line_3", "line_4", "line_5", "line_6", "line_7"};
// The list has six entries for seven lines because the queries select only existing Baseline
// elements or BASELINE attributes. A line without one therefore leaves no gap.
const std::vector<std::string> RegionsBaselines = {"400,140 1500,140", "1800,141 1900,141", "200,340 575,336 950,340",
                                                   "90,355 180,355", "1050,350 1800,340", "200,2734 1800,2734"};

// A page without regions is written byte for byte as the golden files hold
// it (golden/, version fixed): every line in one text region, top to bottom.
TEST(LayoutWithoutRegions, FilesAreTheGoldenOnes)
{
    // Each name is both a layout case and the stem of three golden files, ending .xml, .alto.xml
    // and .hocr, in the directory named by LINEFINDER_LAYOUT_GOLDEN.
    for (const char* name : {"NoLines", "OneLine", "PolygonLines", "PageEdges", "FileNameNeedingEscapes"}) {
        layout::PageLayout page = LayoutCaseNamed(name);
        // Without this, the version string the page carries could differ from the one the golden
        // files hold.
        page.creatorVersion = "0.0.0-golden";
        const std::string golden = std::string(LINEFINDER_LAYOUT_GOLDEN "/") + name;
        EXPECT_EQ(layout::FormatPageXml(page, TestTime()), FileText(golden + ".xml")) << name;
        EXPECT_EQ(layout::FormatAlto(page, TestTime()), FileText(golden + ".alto.xml")) << name;
        EXPECT_EQ(layout::FormatHocr(page), FileText(golden + ".hocr")) << name;
    }
}

TEST(PageXmlRegions, ReadingOrderTypesBorderBaselinesAndResolution)
{
    const XmlDocument doc(layout::FormatPageXml(LayoutCaseNamed("Regions"), TestTime()));
    EXPECT_EQ(doc.Values("//pc:Page/*/@id"),
              (std::vector<std::string>{"region_1", "region_2", "region_3", "region_4", "region_5", "region_6",
                                        "region_7", "region_8", "region_9"}));
    // The reading order must reference exactly the page's region ids, in the order they are
    // written, so regions are written in reading order. The index attribute counts from 0.
    EXPECT_EQ(doc.Values("//pc:OrderedGroup/pc:RegionRefIndexed/@regionRef"), doc.Values("//pc:Page/*/@id"));
    EXPECT_EQ(doc.Values("//pc:OrderedGroup/pc:RegionRefIndexed/@index"),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // region_5 and region_7 are absent because they are written as SeparatorRegion and ImageRegion
    // below. The numbering runs across all kinds of region.
    EXPECT_EQ(doc.Values("//pc:TextRegion/@id"),
              (std::vector<std::string>{"region_1", "region_2", "region_3", "region_4", "region_6", "region_8",
                                        "region_9"}));
    // There are seven text regions but only six types, because region_6 writes none. The list
    // therefore pairs with regions 1, 2, 3, 4, 8 and 9, which makes region_8 the heading and
    // region_9 the footnote.
    EXPECT_EQ(doc.Values("//pc:TextRegion/@type"),
              (std::vector<std::string>{"header", "page-number", "paragraph", "marginalia", "heading", "footnote"}));
    EXPECT_EQ(doc.Count("//pc:TextRegion[@id='region_6']/@type"), 0u) << "an unknown role writes none";
    EXPECT_EQ(doc.Value("//pc:SeparatorRegion/@id"), "region_5");
    EXPECT_EQ(doc.Value("//pc:SeparatorRegion/pc:Coords/@points"), "995,300 1004,300 1004,2600 995,2600");
    EXPECT_EQ(doc.Value("//pc:ImageRegion/@id"), "region_7");
    // Outlines are in pixel edges: straight corners move onto the rim's
    // pixels, those of slanting edges stay.
    EXPECT_EQ(doc.Value("//pc:ImageRegion/pc:Coords/@points"), "1050,500 1799,500 1800,1200 1400,1250 1050,1200");
    EXPECT_EQ(doc.Value("//pc:TextRegion[@type='marginalia']/pc:Coords/@points"),
              "90,320 179,320 180,340 170,360 90,359");
    // This is region_8, which also appears in the hOCR test as the empty block_8.
    EXPECT_EQ(doc.Count("//pc:TextRegion[@type='heading']/*"), 1u) << "a region without lines has its Coords only";
    EXPECT_EQ(doc.Value("//pc:Border/pc:Coords/@points"), "80,60 1950,60 1950,2900 80,2900");
    EXPECT_EQ(doc.Value("//pc:Page/@imageXResolution"), "300");
    EXPECT_EQ(doc.Value("//pc:Page/@imageYResolution"), "300");
    EXPECT_EQ(doc.Value("//pc:Page/@imageResolutionUnit"), "PPI");

    // Lines in reading order across the regions, numbered so.
    EXPECT_EQ(doc.Values("//pc:TextLine/@id"), RegionsLineIds);
    // Only line_6's outline is not a rectangle: its top runs from 310 down to 300. The hOCR test
    // expects a poly for that line alone.
    EXPECT_EQ(doc.Values("//pc:TextLine/pc:Coords/@points"),
              (std::vector<std::string>{"400,100 1500,100 1500,150 400,150", "1800,100 1900,100 1900,150 1800,150",
                                        "200,300 950,300 950,350 200,350", "200,400 950,400 950,450 200,450",
                                        "90,320 180,320 180,360 90,360", "1050,310 1800,300 1800,350 1050,360",
                                        "200,2700 1800,2700 1800,2740 200,2740"}));
    EXPECT_EQ(doc.Values("//pc:TextLine/pc:Baseline/@points"), RegionsBaselines);
    EXPECT_EQ(doc.Count("//pc:TextLine[@id='line_4']/pc:Baseline"), 0u);
}

TEST(AltoRegions, BlocksInReadingOrderWithRolesShapesBaselinesAndPrintSpace)
{
    const XmlDocument doc(layout::FormatAlto(LayoutCaseNamed("Regions"), TestTime()));
    const std::string space = "//alto:PrintSpace";
    // The four attributes are joined so they are compared at once. WIDTH and HEIGHT count the
    // border's pixels inclusively: 1950 - 80 + 1 = 1871 and 2900 - 60 + 1 = 2841.
    EXPECT_EQ(doc.Value(space + "/@HPOS") + ' ' + doc.Value(space + "/@VPOS") + ' ' + doc.Value(space + "/@WIDTH") + ' '
                  + doc.Value(space + "/@HEIGHT"),
              "80 60 1871 2841");
    // Block numbers follow region numbers, so block_n stands for region_n. The separator becomes a
    // GraphicalElement and the image an Illustration.
    EXPECT_EQ(doc.Values(space + "/*/@ID"),
              (std::vector<std::string>{"block_1", "block_2", "block_3", "block_4", "block_5", "block_6", "block_7",
                                        "block_8", "block_9"}));
    EXPECT_EQ(doc.Values(space + "/alto:TextBlock/@ID"),
              (std::vector<std::string>{"block_1", "block_2", "block_3", "block_4", "block_6", "block_8", "block_9"}));
    EXPECT_EQ(doc.Value(space + "/alto:GraphicalElement/@ID"), "block_5");
    EXPECT_EQ(doc.Value(space + "/alto:Illustration/@ID"), "block_7");
    EXPECT_EQ(doc.Value(space + "/alto:Illustration/alto:Shape/alto:Polygon/@POINTS"),
              "1050,500 1799,500 1800,1200 1400,1250 1050,1200");
    // The outline's y runs from 500 to 1250, so its height is 1250 - 500 + 1 = 751 rows.
    EXPECT_EQ(doc.Value(space + "/alto:Illustration/@HEIGHT"), "751") << "the outline's bounding box";
    EXPECT_EQ(doc.Count(space + "/alto:GraphicalElement/alto:Shape"), 0u) << "a rectangle needs no shape";

    // Each role is a tag, referred to by its blocks.
    EXPECT_EQ(doc.Values("//alto:Tags/alto:RoleTag/@LABEL"),
              (std::vector<std::string>{"paragraph", "heading", "header", "page-number", "marginalia", "footnote"}));
    EXPECT_EQ(doc.Value("//alto:RoleTag[@LABEL='marginalia']/@ID"), doc.Value("//alto:TextBlock[@ID='block_4']/@TAGREFS"));
    // block_6 has no role, so it carries no TAGREFS, just as region_6 writes no type in PAGE XML.
    EXPECT_EQ(doc.Count("//alto:TextBlock[@ID='block_6']/@TAGREFS"), 0u);

    EXPECT_EQ(doc.Values("//alto:TextLine/@ID"), RegionsLineIds);
    EXPECT_EQ(doc.Values("//alto:TextLine/@BASELINE"), RegionsBaselines);
    EXPECT_EQ(doc.Values("//alto:TextBlock[@ID='block_3']/alto:TextLine/@VPOS"), (std::vector<std::string>{"300", "400"}));
}

TEST(HocrRegions, TextAreasInReadingOrderFloatsBaselinesAndResolution)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("Regions")));
    // The page bbox covers the whole image, and scan_res carries the page's resolution.
    EXPECT_EQ(doc.Value("//*[@class='ocr_page']/@title"), "image \"regions.tif\"; bbox 0 0 2000 3000; scan_res 300 300");
    EXPECT_EQ(doc.Values("//*[@class='ocr_page']/*/@id"),
              (std::vector<std::string>{"block_1", "block_2", "block_3", "block_4", "block_5", "block_6", "block_7",
                                        "block_8", "block_9"}));
    EXPECT_EQ(doc.Values("//*[@class='ocr_page']/*/@class"),
              (std::vector<std::string>{"ocr_carea", "ocr_carea", "ocr_carea", "ocr_carea", "ocr_separator", "ocr_carea",
                                        "ocr_image", "ocr_carea", "ocr_carea"}));
    // hOCR boxes end one past the last pixel, so the image's 1800 and 1250 become 1801 and 1251.
    EXPECT_EQ(doc.Value("//*[@id='block_7']/@title"), "bbox 1050 500 1801 1251");
    EXPECT_EQ(doc.Values("//*[@class='ocr_carea' and @id='block_3']//*[@class='ocr_line']/@id"),
              (std::vector<std::string>{"line_3", "line_4"}));
    // baseline: slope, then the offset from the bbox's bottom-left corner
    // (its bottom edge is the exclusive one, bottom + 1).
    EXPECT_EQ(doc.Values("//*[@class='ocr_line']/@title"),
              (std::vector<std::string>{"bbox 400 100 1501 151; baseline 0 -11", "bbox 1800 100 1901 151; baseline 0 -10",
                                        "bbox 200 300 951 351; baseline 0 -11", "bbox 200 400 951 451",
                                        "bbox 90 320 181 361; baseline 0 -6",
                                        "bbox 1050 300 1801 361; poly 1050 310 1800 300 1800 350 1050 360; "
                                        "baseline -0.013 -11",
                                        "bbox 200 2700 1801 2741; baseline 0 -7"}));
    const std::string capabilities = doc.Value("//h:meta[@name='ocr-capabilities']/@content");
    EXPECT_EQ(capabilities, "ocr_page ocr_carea ocr_par ocr_line ocrp_poly ocr_image ocr_separator ocrp_baseline");
    // An empty text area still closes as HTML expects.
    const XmlDocument html(layout::FormatHocr(LayoutCaseNamed("Regions")), XmlDocument::Parser::Html);
    EXPECT_EQ(html.Count("//div[@id='block_8']/p[not(*)]"), 1u);
    EXPECT_EQ(html.Count("//div[@class='ocr_page']/div"), 9u);
}

} // namespace
