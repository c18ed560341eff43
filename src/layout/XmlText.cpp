/*
 * Prepares text and numbers for the XML writers. ValidXmlText walks a byte string through
 * DecodeUtf8, copying each well-formed sequence whose character IsXmlChar allows and writing
 * U+FFFD through AppendUtf8 in place of everything else. FormatDecimal prints numbers with at most
 * three decimals regardless of locale, and FormatUtcDateTime prints a time in UTC.
 */
#include "layout/XmlText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace layout {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsXmlChar(char32_t c)
{
    // These ranges are the Char production of XML 1.0; surrogates, U+FFFE and U+FFFF fall outside
    // them.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 sequence at text[at]; returns its length, or 0 when the
// bytes there are not a well-formed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length: 110xxxxx means two bytes, 1110xxxx three,
    // 11110xxx four; a lone continuation byte or F8..FF is rejected.
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms fail the minimum: C0 80 decodes to 0, below 0x80. F4 90 80 80 gives 0x110000,
    // past the top, and ED A0 80 gives the surrogate 0xD800.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string ValidXmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, at, c);
        // A bad sequence costs one U+FFFD per byte, and decoding restarts at the next byte: E2 82
        // at the end of the text gives two U+FFFD.
        if (length == 0) {
            AppendUtf8(out, Replacement);
            ++at;
            continue;
        }
        if (IsXmlChar(c))
            out.append(text.substr(at, length));
        else
            AppendUtf8(out, Replacement);
        at += length;
    }
    return out;
}

std::string FormatDecimal(double value)
{
    // Rounding first lets the zero test catch values like -0.0004, which round to -0 and would
    // otherwise print as "-0".
    const double rounded = std::round(value * 1000.0) / 1000.0;
    // to_chars, unlike printf, never writes a decimal comma whatever the locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                      std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    // With precision 3 a decimal point is always present, so only fraction zeros are stripped:
    // "30.000" becomes "30." and then "30".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string FormatUtcDateTime(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r is the POSIX reentrant form, which fills utc instead of a shared static result.
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

} // namespace layout
