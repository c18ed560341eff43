/*
 * Runs StrToInt on a table of texts, each paired with either the int32 it must give or nullopt, in
 * which case the call must throw an Exception whose message quotes the text. The accepted cases
 * include leading blanks, one optional sign, leading zeros and both int32 limits. The rejected
 * cases cover overflow, empty or sign-only text, trailing characters, a leading tab and an
 * embedded NUL.
 */
#include "platform/core/Exception.h"
#include "platform/core/StrToInt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    std::string text;
    std::optional<std::int32_t> value; // nullopt: the text must be rejected
};

class StrToIntTest : public testing::TestWithParam<Case> {};

// A case with a value returns after one comparison. Otherwise, reaching FAIL() means the text was
// accepted, and the catch checks the exact wording of the message.
TEST_P(StrToIntTest, ConvertsOrRejectsWithTheTextInTheMessage)
{
    const Case& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    try {
        StrToInt(c.text);
        FAIL() << "accepted '" << c.text << "'";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
    }
}

// std::string("1\0", 2) keeps the NUL byte, so that case requires text after an embedded NUL to be
// rejected rather than cut off.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    testing::Values(
        Case{"10", 10}, Case{"0", 0}, Case{"-0", 0}, Case{"+7", 7}, Case{"-5", -5},
        Case{"   42", 42}, Case{"  -3", -3}, Case{"0012", 12},
        Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
        Case{"00000000000000000000001", 1},
        // Rejected: out of range, empty, signs or blanks alone, trailing text,
        // blanks after the number or between sign and digits, other notations.
        Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
        Case{"99999999999999999999", std::nullopt}, Case{"", std::nullopt},
        Case{"   ", std::nullopt}, Case{"-", std::nullopt}, Case{"+", std::nullopt},
        Case{"10 ", std::nullopt}, Case{"1a", std::nullopt}, Case{"- 1", std::nullopt},
        Case{"+-1", std::nullopt}, Case{"$10", std::nullopt}, Case{"0x10", std::nullopt},
        Case{"1.5", std::nullopt}, Case{"\t5", std::nullopt},
        Case{std::string("1\0", 2), std::nullopt}));

} // namespace
