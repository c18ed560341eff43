#include "platform/graphics/codecs/Jpeg2000Resolution.h"

#include "platform/graphics/Resolution.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

std::uint64_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// The contents of the first box of type `type` among the boxes `within`
// holds (length, type, the 8-byte length where the length is 1, contents; a
// length of 0 runs to the end).
std::optional<std::span<const std::uint8_t>> Box(std::span<const std::uint8_t> within, const char* type)
{
    std::size_t at = 0;
    while (within.size() - at >= 8) {
        std::uint64_t length = BigEndian(within, at, 4);
        std::size_t header = 8;
        if (length == 1) {
            if (within.size() - at < 16)
                return std::nullopt;
            length = BigEndian(within, at + 8, 8);
            header = 16;
        } else if (length == 0) {
            length = within.size() - at;
        }
        if (length < header || length > within.size() - at)
            return std::nullopt;
        if (std::memcmp(within.data() + at + 4, type, 4) == 0)
            return within.subspan(at + header, static_cast<std::size_t>(length) - header);
        at += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// A resc or resd box: vertical, then horizontal, each numerator / denominator
// x 10^exponent grid points per metre.
std::optional<Jpeg2000Resolution> Read(std::span<const std::uint8_t> box)
{
    if (box.size() < 10)
        return std::nullopt;
    const auto perMetre = [&](std::size_t at, std::size_t exponent) {
        const double denominator = static_cast<double>(BigEndian(box, at + 2, 2));
        const auto power = static_cast<std::int8_t>(box[exponent]);
        return denominator == 0 ? 0.0 : static_cast<double>(BigEndian(box, at, 2)) / denominator * std::pow(10.0, power);
    };
    const double y = perMetre(0, 8), x = perMetre(4, 9);
    if (!(x > 0 && y > 0))
        return std::nullopt;
    return Jpeg2000Resolution{DotsPerInch(x, InchesPerMetre), DotsPerInch(y, InchesPerMetre)};
}

} // namespace

Jpeg2000Resolution ReadJpeg2000Resolution(std::span<const std::uint8_t> file)
{
    const auto header = Box(file, "jp2h");
    const auto res = header ? Box(*header, "res ") : std::nullopt;
    if (!res)
        return {};
    for (const char* type : {"resc", "resd"})
        if (const auto box = Box(*res, type))
            if (const auto stated = Read(*box))
                return *stated;
    return {};
}
