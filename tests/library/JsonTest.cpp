/*
 * Checks ToJson output byte for byte. It covers key order, keys that appear only when they have a
 * value, the warning text, regions and print space, and the failure record. Pages are built by
 * hand: ExactPage and SkewedScanPage here, and RegionsPage from HandMadePages.h. The last tests
 * also check that the PAGE XML, ALTO and hOCR writers carry the same regions.
 */
#include "HandMadePages.h"

#include <linefinder/Json.h>
#include <linefinder/Layout.h>

#include <gtest/gtest.h>

namespace {

linefinder::PageLines ExactPage()
{
    linefinder::PageLines page;
    page.method = linefinder::Method::Exact;
    page.ink = linefinder::InkRule::Exact;
    page.facts.fileName = "dir/page.bmp";
    page.lines = {{{24, 66, 563, 138}, {}, {}, 0}, {{30, 150, 200, 170}, {}, {}, 0}};
    // rowCounts is written as row_counts only when the options ask for it: the second case does,
    // the first does not.
    page.rowCounts = {0, 3, 5};
    return page;
}

linefinder::PageLines SkewedScanPage()
{
    linefinder::PageLines page;
    page.method = linefinder::Method::Scan;
    page.ink = linefinder::InkRule::NormalisedOtsu;
    // Skew is written with two decimals, so -2.7649 becomes -2.76.
    page.skew = -2.7649;
    page.facts.fileName = "scan.png";
    linefinder::Line line{{154, 131, 486, 175}, {}, {}, 0};
    // A line with a polygon writes it as four point pairs after its box.
    line.polygon = std::array<linefinder::Point, 4>{{{156, 132}, {486, 147}, {485, 175}, {154, 159}}};
    page.lines = {line};
    return page;
}

TEST(Json, WritesTheKeysInTheirOrder)
{
    struct Case {
        const char* what;
        linefinder::PageLines page;
        linefinder::JsonOptions options;
        std::string expected;
    };
    linefinder::PageLines dropped = ExactPage();
    dropped.dropped = true;
    linefinder::PageLines third = ExactPage();
    third.facts.pageNumber = 3;
    linefinder::PageLines invalidName = ExactPage();
    invalidName.facts.fileName = "bad\xff.bmp\"";
    invalidName.lines.clear();
    // As the cases use the options, the first field replaces the file name, the second adds
    // row_counts, and the third is a warning appended after the 32-line message, joined with "; ".
    // A page number of 0 writes no "page" key, while 3 writes one. A name byte that is not UTF-8
    // is replaced and the quote escaped, and a page with no lines writes an empty array.
    const Case cases[] = {
        {"exact page", ExactPage(), {},
         R"({"file":"dir/page.bmp","method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}]})"},
        {"page of a multi-page file, named by the caller, with the profile", third, {"other.tif", true, {}},
         R"({"file":"other.tif","page":3,"method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}],"row_counts":[0,3,5]})"},
        {"straightened scan page", SkewedScanPage(), {},
         R"({"file":"scan.png","method":"scan","ink":"normalised-otsu","skew":-2.76,"lines":[{"left":154,"top":131,)"
         R"("right":486,"bottom":175,"polygon":[[156,132],[486,147],[485,175],[154,159]]}]})"},
        {"dropped lines and an output's warning", dropped, {{}, false, "out/page.png cannot be written"},
         R"({"file":"dir/page.bmp","method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}],)"
         R"("warning":"More than 32 lines: only the first 32 are kept; out/page.png cannot be written"})"},
        {"a name that is not UTF-8", invalidName, {},
         "{\"file\":\"bad\xef\xbf\xbd.bmp\\\"\",\"method\":\"exact\",\"lines\":[]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linefinder::ToJson(c.page, c.options), c.expected) << c.what;
}

TEST(Json, WritesRegionsInReadingOrderThePrintSpaceAndBaselines)
{
    // Only set values are written. The Unknown text type writes no "type", and the image and
    // separator write no "lines". Only the marginal note, whose outline is given, writes an
    // outline, and the line without a baseline writes none. "region" appears on every line here
    // but not in ExactPage, whose lines also carry 0.
    EXPECT_EQ(linefinder::ToJson(handmade::RegionsPage()),
              R"({"file":"book/p12.tif","method":"scan","ink":"normalised-otsu",)"
              R"("print_space":{"left":80,"top":60,"right":1950,"bottom":2900},"regions":[)"
              R"({"kind":"text","type":"header","left":400,"top":100,"right":1500,"bottom":150,"lines":[0]},)"
              R"({"kind":"text","type":"page-number","left":1800,"top":100,"right":1900,"bottom":150,"lines":[1]},)"
              R"({"kind":"text","left":200,"top":300,"right":950,"bottom":450,"lines":[2,3]},)"
              R"({"kind":"text","type":"marginalia","left":90,"top":320,"right":180,"bottom":360,)"
              R"("outline":[[90,320],[181,320],[181,361],[90,361],[90,340]],"lines":[4]},)"
              R"({"kind":"image","left":1050,"top":500,"right":1800,"bottom":1200},)"
              R"({"kind":"separator","left":995,"top":300,"right":1004,"bottom":2600}],"lines":[)"
              R"({"left":400,"top":100,"right":1500,"bottom":150,"baseline":[[400,141],[1500,141]],"region":0},)"
              R"({"left":1800,"top":100,"right":1900,"bottom":150,"baseline":[[1800,141],[1900,141]],"region":1},)"
              R"({"left":200,"top":300,"right":950,"bottom":350,"baseline":[[200,340],[575,336],[950,340]],"region":2},)"
              R"({"left":200,"top":400,"right":950,"bottom":450,"region":2},)"
              R"({"left":90,"top":320,"right":180,"bottom":360,"baseline":[[90,355],[180,355]],"region":3}]})");
}

// The layout files of the same page: its regions, in the same order.
TEST(Json, LayoutFilesHoldTheSameRegions)
{
    const linefinder::PageLines page = handmade::RegionsPage();
    const std::string xml = linefinder::ToPageXml(page);
    // Only fragments are searched for, so this checks what the page carries rather than the files'
    // full text.
    for (const char* expected : {"<Border>", "type=\"header\"", "type=\"page-number\"", "type=\"marginalia\"",
                                 "<ImageRegion", "<SeparatorRegion", "imageXResolution=\"300\"",
                                 "<Baseline points=\"200,340 575,336 950,340\"/>"})
        EXPECT_NE(xml.find(expected), std::string::npos) << expected;
    EXPECT_LT(xml.find("type=\"header\""), xml.find("type=\"page-number\""));
    EXPECT_LT(xml.find("<ImageRegion"), xml.find("<SeparatorRegion"));
    const std::string alto = linefinder::ToAlto(page);
    // The image is fifth in page.regions, so block_5 shows that ALTO numbers blocks by their
    // position there.
    EXPECT_NE(alto.find("<Illustration ID=\"block_5\""), std::string::npos);
    EXPECT_NE(alto.find("BASELINE=\"90,355 180,355\""), std::string::npos);
    EXPECT_NE(linefinder::ToHocr(page).find("scan_res 300 300"), std::string::npos);
}

TEST(Json, WritesAFailure)
{
    // Page 0 writes no "page" key, and quotes in the message are escaped.
    EXPECT_EQ(linefinder::ToJsonFailure("a.bmp", 0, "Bitmap image is not valid"),
              R"({"file":"a.bmp","error":"Bitmap image is not valid"})");
    EXPECT_EQ(linefinder::ToJsonFailure("a.tif", 2, "Cannot \"x\""),
              R"({"file":"a.tif","page":2,"error":"Cannot \"x\""})");
}

} // namespace
