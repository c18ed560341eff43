#pragma once

// Pages and helpers shared by the library's tests.

#include <linefinder/linefinder.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace libraryfixtures {

inline const std::string TestingBmp = std::string(LINEFINDER_SOURCE_ROOT) + "/assets/testing.bmp";

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text of the Error that `work` throws, or "no failure".
inline std::string FailureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const linefinder::Error& e) {
        return e.what();
    }
    return "no failure";
}

// The kind of the Error that `work` throws (none: it throws none).
inline std::optional<linefinder::ErrorKind> KindOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const linefinder::Error& e) {
        return e.Kind();
    }
    return std::nullopt;
}

// A grey page (paper 200, ink 40) with three bars 400 x 16 turned by
// `degrees` about the origin, as a scanner gives a skewed page.
inline linefinder::Page TurnedBars(double degrees)
{
    linefinder::Page page{640, 480, 1, std::vector<std::uint8_t>(640 * 480, 200), {}, "bars.png"};
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const double u = (x + 0.5) * c - (y + 0.5) * s, v = (x + 0.5) * s + (y + 0.5) * c;
            for (int i = 0; i < 3; ++i)
                if (u >= 100 && u < 500 && v >= 100 + 40 * i && v < 116 + 40 * i)
                    page.pixels[static_cast<std::size_t>(y * page.width + x)] = 40;
        }
    return page;
}

} // namespace libraryfixtures
