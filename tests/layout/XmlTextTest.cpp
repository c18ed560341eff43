/*
 * Pins down the text helpers used by the XML writers. ValidXmlText must keep what XML can hold and
 * replace the rest. FormatDecimal must round to at most three decimals. FormatUtcDateTime must
 * write whole seconds in UTC.
 */
#include "layout/XmlText.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using layout::FormatDecimal;
using layout::FormatUtcDateTime;
using layout::ValidXmlText;

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

TEST(ValidXmlText, KeepsWellFormedTextAndReplacesWhatXmlCannotHold)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // A rejected sequence yields one R for each of its bytes, so the four-byte "past U+10FFFF"
    // case gives four. The NUL case splits its literal so that \x01 and \x1F cannot swallow the
    // hex letters after them, and it passes the length 7 so the embedded NUL is kept.
    const Case cases[] = {
        {"ascii and markup characters", "a&b<c>\"d'", "a&b<c>\"d'"},
        {"two, three and four byte sequences", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"tab, line feed, carriage return", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"other C0 controls and NUL", std::string("a\x01" "b\x1F" "c\0d", 7), "a" + R + "b" + R + "c" + R + "d"},
        {"lone continuation byte", "a\x80z", "a" + R + "z"},
        {"byte never in UTF-8", "\xFF\xFE", R + R},
        {"overlong slash", "\xC0\xAF", R + R},
        {"overlong three byte NUL", "\xE0\x80\x80", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"sequence cut by the end", "ab\xE2\x82", "ab" + R + R},
        {"sequence cut by ascii", "\xE2\x82z", R + R + "z"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", R + R},
        {"last valid character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidXmlText(c.in), c.out) << c.what;
}

TEST(FormatDecimal, AtMostThreeDecimalsWithoutTrailingZeros)
{
    // -0.0004 rounds to a negative zero and is still written "0". 179.9996 rounds up to a whole
    // number, written "180" with no trailing zeros.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},      {-0.0, "0"},       {-0.0004, "0"},   {3.0, "3"},          {0.5, "0.5"},
        {-1.25, "-1.25"}, {1.23456, "1.235"}, {179.9996, "180"}, {-179.999, "-179.999"}, {12.3, "12.3"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatDecimal(value), text) << value;
}

TEST(FormatUtcDateTime, IsAnXsDateTimeInUtcToTheSecond)
{
    using namespace std::chrono;
    EXPECT_EQ(FormatUtcDateTime(system_clock::time_point(seconds(0))), "1970-01-01T00:00:00Z");
    // The 999 milliseconds are dropped, not rounded up to the next second.
    EXPECT_EQ(FormatUtcDateTime(system_clock::time_point(seconds(1773500966) + milliseconds(999))),
              "2026-03-14T15:09:26Z");
}

} // namespace
