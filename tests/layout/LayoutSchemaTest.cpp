#include "layout/LayoutCases.h"
#include "layout/LayoutFiles.h"
#include "layout/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using layout_test::LayoutCase;
using layout_test::TestTime;
using layout_test::XmlDocument;
using layout_test::XmlSchema;

// Every file written for the table of pages is checked against the official
// schema, read from the repository (ALTO's XLink import from the file beside it).
class LayoutSchemaTest : public testing::TestWithParam<LayoutCase> {
protected:
    static void SetUpTestSuite()
    {
        pageSchema = std::make_unique<XmlSchema>(LINEFINDER_LAYOUT_SCHEMAS "/pagecontent-2019-07-15.xsd");
        altoSchema = std::make_unique<XmlSchema>(LINEFINDER_LAYOUT_SCHEMAS "/alto-4-4.xsd");
    }
    static void TearDownTestSuite()
    {
        pageSchema.reset();
        altoSchema.reset();
    }

    static std::unique_ptr<XmlSchema> pageSchema;
    static std::unique_ptr<XmlSchema> altoSchema;
};

std::unique_ptr<XmlSchema> LayoutSchemaTest::pageSchema;
std::unique_ptr<XmlSchema> LayoutSchemaTest::altoSchema;

// The text regions a file holds: the page's, or one for its lines where it
// has no regions (none for no lines).
std::size_t TextRegions(const layout::PageLayout& page)
{
    if (page.regions.empty())
        return page.lines.empty() ? 0 : 1;
    return static_cast<std::size_t>(std::count_if(page.regions.begin(), page.regions.end(), [](const auto& region) {
        return region.kind == layout::RegionKind::Text;
    }));
}

// `text` is valid against `schema` and has the page's text regions holding
// every line of `page`.
void ExpectValidWithEveryLine(const XmlSchema& schema, const std::string& text, const layout::PageLayout& page,
                              const std::string& regionPath, const std::string& linePath)
{
    const XmlDocument doc(text);
    EXPECT_EQ(schema.Problems(doc), "") << text;
    EXPECT_EQ(doc.Count(regionPath), TextRegions(page));
    EXPECT_EQ(doc.Count(regionPath + linePath), page.lines.size());
}

TEST_P(LayoutSchemaTest, PageXmlIsValidAndHoldsEveryLine)
{
    const layout::PageLayout& page = GetParam().page;
    ExpectValidWithEveryLine(*pageSchema, layout::FormatPageXml(page, TestTime()), page,
                             "/pc:PcGts/pc:Page/pc:TextRegion", "/pc:TextLine");
}

TEST_P(LayoutSchemaTest, AltoIsValidAndHoldsEveryLine)
{
    const layout::PageLayout& page = GetParam().page;
    ExpectValidWithEveryLine(*altoSchema, layout::FormatAlto(page, TestTime()), page,
                             "/alto:alto/alto:Layout/alto:Page/alto:PrintSpace/alto:TextBlock",
                             "/alto:TextLine[count(alto:String) = 1]");
}

// The check has teeth: a file the schema forbids is reported.
TEST(LayoutSchema, ReportsAnInvalidFile)
{
    const XmlSchema schema(LINEFINDER_LAYOUT_SCHEMAS "/pagecontent-2019-07-15.xsd");
    layout::PageLayout page;
    page.lines = {layout::Line{{1, 2, 3, 4}, std::nullopt, {}, 0}};
    std::string text = layout::FormatPageXml(page, TestTime());
    text.replace(text.find("id=\"line_1\""), 11, "id=\"1line\"");
    EXPECT_NE(schema.Problems(XmlDocument(text)), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, LayoutSchemaTest, testing::ValuesIn(layout_test::LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
