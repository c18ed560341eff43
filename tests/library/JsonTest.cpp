#include <linefinder/Json.h>

#include <gtest/gtest.h>

namespace {

linefinder::PageLines ExactPage()
{
    linefinder::PageLines page;
    page.method = "exact";
    page.ink = "exact";
    page.fileName = "dir/page.bmp";
    page.lines = {{24, 66, 563, 138, {}, {}, 0}, {30, 150, 200, 170, {}, {}, 0}};
    page.rowCounts = {0, 3, 5};
    return page;
}

linefinder::PageLines SkewedScanPage()
{
    linefinder::PageLines page;
    page.method = "scan";
    page.ink = "normalised-otsu";
    page.skew = -2.7649;
    page.fileName = "scan.png";
    linefinder::Line line{154, 131, 486, 175, {}, {}, 0};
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
    linefinder::PageLines invalidName = ExactPage();
    invalidName.fileName = "bad\xff.bmp\"";
    invalidName.lines.clear();
    const Case cases[] = {
        {"exact page", ExactPage(), {},
         R"({"file":"dir/page.bmp","method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}]})"},
        {"page of a multi-page file, named by the caller, with the profile", ExactPage(), {"other.tif", 3, true, {}},
         R"({"file":"other.tif","page":3,"method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}],"row_counts":[0,3,5]})"},
        {"straightened scan page", SkewedScanPage(), {},
         R"({"file":"scan.png","method":"scan","ink":"normalised-otsu","skew":-2.76,"lines":[{"left":154,"top":131,)"
         R"("right":486,"bottom":175,"polygon":[[156,132],[486,147],[485,175],[154,159]]}]})"},
        {"dropped lines and an output's warning", dropped, {{}, 0, false, "out/page.png cannot be written"},
         R"({"file":"dir/page.bmp","method":"exact","lines":[{"left":24,"top":66,"right":563,"bottom":138},)"
         R"({"left":30,"top":150,"right":200,"bottom":170}],)"
         R"("warning":"More than 32 lines: only the first 32 are kept; out/page.png cannot be written"})"},
        {"a name that is not UTF-8", invalidName, {},
         "{\"file\":\"bad\xef\xbf\xbd.bmp\\\"\",\"method\":\"exact\",\"lines\":[]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linefinder::ToJson(c.page, c.options), c.expected) << c.what;
}

TEST(Json, WritesAFailure)
{
    EXPECT_EQ(linefinder::ToJsonFailure("a.bmp", 0, "Bitmap image is not valid"),
              R"({"file":"a.bmp","error":"Bitmap image is not valid"})");
    EXPECT_EQ(linefinder::ToJsonFailure("a.tif", 2, "Cannot \"x\""),
              R"({"file":"a.tif","page":2,"error":"Cannot \"x\""})");
}

} // namespace
