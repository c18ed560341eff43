#pragma once

// Pages and helpers shared by the library's tests.

#include <linefinder/linefinder.h>

#include <algorithm>
#include <array>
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

// A packed image of one byte a pixel (Grey8 unless told), every pixel
// `fill`.
inline linefinder::Image ByteImage(int width, int height, std::uint8_t fill,
                                   linefinder::PixelFormat format = linefinder::PixelFormat::Grey8)
{
    linefinder::Image image;
    image.format = format;
    image.width = width;
    image.height = height;
    image.stride = static_cast<std::size_t>(width);
    image.bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return image;
}

// The byte of pixel (x, y) of a packed image of one byte a pixel.
inline std::uint8_t& ByteAt(linefinder::Image& image, int x, int y)
{
    return image.bytes[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x)];
}
inline std::uint8_t ByteAt(const linefinder::Image& image, int x, int y)
{
    return image.bytes[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x)];
}

// A box's left, top, right and bottom, to compare and print.
inline std::array<int, 4> Edges(const linefinder::Box& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

// The boxes of the lines found, in their order.
inline std::vector<std::array<int, 4>> Boxes(const linefinder::PageLines& found)
{
    std::vector<std::array<int, 4>> out;
    for (const linefinder::Line& line : found.lines)
        out.push_back(Edges(line.box));
    return out;
}

// TurnedBars(degrees): a grey page 640 x 480 (paper 200, ink 40) with three
// bars 400 x 16, 24 rows apart, turned by `degrees` about the origin, as a
// scanner gives a skewed page. Bar i covers [100, 500) x [100 + 40 i,
// 116 + 40 i) of the turned coordinates (u, v) = (x cos a - y sin a,
// x sin a + y cos a), a pixel being the bar's where its centre lies inside.
constexpr int TurnedBarCount = 3;

// The bar that covers pixel (x, y) of TurnedBars(degrees), or -1.
inline int TurnedBarAt(double degrees, int x, int y)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const double u = (x + 0.5) * c - (y + 0.5) * s, v = (x + 0.5) * s + (y + 0.5) * c;
    for (int i = 0; i < TurnedBarCount; ++i)
        if (u >= 100 && u < 500 && v >= 100 + 40 * i && v < 116 + 40 * i)
            return i;
    return -1;
}

inline linefinder::Page TurnedBars(double degrees)
{
    linefinder::Page page{ByteImage(640, 480, 200), "bars.png"};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (TurnedBarAt(degrees, x, y) >= 0)
                ByteAt(page.image, x, y) = 40;
    return page;
}

// The inclusive box of the pixels bar `bar` of TurnedBars(degrees) covers.
inline linefinder::Box TurnedBarBox(double degrees, int bar)
{
    linefinder::Box box{640, 480, -1, -1};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (TurnedBarAt(degrees, x, y) == bar)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    return box;
}

// The corners of bar `bar` of TurnedBars(degrees) on the page, in pixel
// edges: top-left, top-right, bottom-right, bottom-left of the bar.
inline std::array<std::array<double, 2>, 4> TurnedBarCorners(double degrees, int bar)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const double u0 = 100, u1 = 500, v0 = 100 + 40.0 * bar, v1 = v0 + 16;
    const auto onPage = [&](double u, double v) { return std::array{u * c + v * s, -u * s + v * c}; };
    return {onPage(u0, v0), onPage(u1, v0), onPage(u1, v1), onPage(u0, v1)};
}

} // namespace libraryfixtures
