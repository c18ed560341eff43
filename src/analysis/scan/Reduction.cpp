#include "analysis/scan/Reduction.h"

#include <algorithm>

namespace scan {

namespace {

// Folds the page's rows into one row of cells at a time: `accumulate` merges a
// page row into a per-column buffer, `finish` turns a block of columns of that
// buffer into one cell. One pass over the page.
template <typename Accumulate, typename Finish>
std::vector<std::uint8_t> Reduce(const GreyView& page, int factor, std::uint32_t start,
                                 Accumulate accumulate, Finish finish)
{
    const int outWidth = ReducedLength(page.width, factor);
    const int outHeight = ReducedLength(page.height, factor);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(page.width));
    for (int oy = 0; oy < outHeight; ++oy) {
        std::fill(columns.begin(), columns.end(), start);
        const int y0 = oy * factor;
        const int rows = std::min(factor, page.height - y0);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = page.Row(y0 + k);
            for (int x = 0; x < page.width; ++x)
                columns[static_cast<std::size_t>(x)] = accumulate(columns[static_cast<std::size_t>(x)], row[x]);
        }
        std::uint8_t* cells = out.data() + static_cast<std::size_t>(oy) * static_cast<std::size_t>(outWidth);
        for (int ox = 0; ox < outWidth; ++ox) {
            const int x0 = ox * factor;
            const int cols = std::min(factor, page.width - x0);
            cells[ox] = finish(&columns[static_cast<std::size_t>(x0)], cols, cols * rows);
        }
    }
    return out;
}

// The common 300-DPI case in one tight loop the compiler vectorises.
std::vector<std::uint8_t> MeanReduceByTwo(const GreyView& page)
{
    const int outWidth = page.width / 2, outHeight = page.height / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    for (int oy = 0; oy < outHeight; ++oy) {
        const std::uint8_t* a = page.Row(2 * oy);
        const std::uint8_t* b = page.Row(2 * oy + 1);
        std::uint8_t* cells = out.data() + static_cast<std::size_t>(oy) * static_cast<std::size_t>(outWidth);
        for (int ox = 0; ox < outWidth; ++ox)
            cells[ox] = static_cast<std::uint8_t>((a[2 * ox] + a[2 * ox + 1] + b[2 * ox] + b[2 * ox + 1] + 2) >> 2);
    }
    return out;
}

// The exact rule reduced by two in one tight loop: a cell is ink unless all
// its pixels are 255, that is unless their AND is 255. A last odd column or
// row takes the pixels it has.
std::vector<std::uint8_t> AnyInkReduceByTwo(const GreyView& page)
{
    const int outWidth = ReducedLength(page.width, 2), outHeight = ReducedLength(page.height, 2);
    const int pairs = page.width / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    for (int oy = 0; oy < outHeight; ++oy) {
        const std::uint8_t* a = page.Row(2 * oy);
        const std::uint8_t* b = 2 * oy + 1 < page.height ? page.Row(2 * oy + 1) : a;
        std::uint8_t* cells = out.data() + static_cast<std::size_t>(oy) * static_cast<std::size_t>(outWidth);
        for (int ox = 0; ox < pairs; ++ox)
            cells[ox] = (a[2 * ox] & a[2 * ox + 1] & b[2 * ox] & b[2 * ox + 1]) != 255;
        if (pairs < outWidth)
            cells[pairs] = (a[2 * pairs] & b[2 * pairs]) != 255;
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> MeanReduce(const GreyView& page, int factor)
{
    if (factor == 2 && page.width % 2 == 0 && page.height % 2 == 0)
        return MeanReduceByTwo(page);
    return Reduce(
        page, factor, 0, [](std::uint32_t sum, std::uint8_t v) { return sum + v; },
        [](const std::uint32_t* sums, int cols, int count) {
            std::uint32_t total = 0;
            for (int i = 0; i < cols; ++i)
                total += sums[i];
            return static_cast<std::uint8_t>((total + static_cast<std::uint32_t>(count) / 2) /
                                             static_cast<std::uint32_t>(count));
        });
}

std::vector<std::uint8_t> AnyInkReduce(const GreyView& page, int factor)
{
    if (factor == 2)
        return AnyInkReduceByTwo(page);
    return Reduce(
        page, factor, 255, [](std::uint32_t low, std::uint8_t v) { return std::min<std::uint32_t>(low, v); },
        [](const std::uint32_t* lows, int cols, int) {
            std::uint32_t low = 255;
            for (int i = 0; i < cols; ++i)
                low = std::min(low, lows[i]);
            return static_cast<std::uint8_t>(low != 255);
        });
}

} // namespace scan
