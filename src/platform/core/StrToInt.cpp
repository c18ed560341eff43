/*
 * Parses the text by hand, one character at a time, and throws the same BadArgument failure,
 * quoting the whole text, on every rejection.
 */
#include "platform/core/StrToInt.h"

#include "platform/core/Exception.h"

#include <string>

std::int32_t StrToInt(std::string_view text)
{
    auto fail = [text] {
        std::string message = "'";
        message.append(text).append("' is not a valid integer value");
        return Exception(ErrorKind::BadArgument, std::move(message));
    };

    std::size_t i = 0;
    // Only spaces count as blanks: a leading tab is rejected, and so is any trailing blank,
    // because each character after the sign must be a digit.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        throw fail();

    // The limit depends on the sign so that the most negative value fits.
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            throw fail();
        value = value * 10 + (c - '0');
        // Checking after every digit keeps the value within limit * 10 + 9, so the 64-bit sum
        // never overflows. "-2147483648" reaches 2147483648, equal to the negative limit, and
        // passes; "2147483648" exceeds the positive limit and throws.
        if (value > limit)
            throw fail();
    }
    // Negating after the loop lets INT32_MIN come out without overflow.
    return static_cast<std::int32_t>(negative ? -value : value);
}
