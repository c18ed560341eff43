#include "analysis/scan/PaperLevel.h"

#include "analysis/scan/Tuning.h"

#include <algorithm>
#include <array>
#include <vector>

namespace scan {

namespace {

constexpr int Block = PaperBlock;
static_assert(Block == 4, "BlockMeans adds four cells at a time");
constexpr int Reach = PaperReach; // blocks each side of the brightest-block window

using Grid = std::vector<std::int32_t>;

// Mean of each Block x Block block of the plane (edge blocks: of the cells
// they have).
Grid BlockMeans(std::span<const std::uint8_t> plane, int width, int height, int gw, int gh)
{
    Grid sums(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
    const int fullBlocks = width / Block;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = plane.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::int32_t* out = sums.data() + static_cast<std::size_t>(y / Block) * static_cast<std::size_t>(gw);
        for (int bx = 0; bx < fullBlocks; ++bx) {
            const std::uint8_t* p = row + bx * Block;
            out[bx] += p[0] + p[1] + p[2] + p[3];
        }
        for (int x = fullBlocks * Block; x < width; ++x)
            out[fullBlocks] += row[x];
    }
    for (int by = 0; by < gh; ++by) {
        const int rows = std::min(Block, height - by * Block);
        for (int bx = 0; bx < gw; ++bx)
            sums[static_cast<std::size_t>(by) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(bx)] /=
                rows * std::min(Block, width - bx * Block);
    }
    return sums;
}

// One separable pass of a window 2 * reach + 1 long along x (step 1) or y
// (step gw): the maximum, or the mean, of the window's values. The window
// is taken one offset at a time over whole rows, so that every inner loop
// runs along a row.
Grid Filter(const Grid& in, int gw, int gh, bool alongX, int reach, bool maximum)
{
    Grid out(in.size(), 0);
    const int length = alongX ? gw : gh;
    // Along x the rows are gw values of gh rows; along y one row of the
    // whole grid, read gw values apart.
    const int rows = alongX ? gh : 1;
    const std::size_t rowLength = alongX ? static_cast<std::size_t>(gw) : in.size();
    const std::size_t step = alongX ? 1 : static_cast<std::size_t>(gw);
    for (int d = -reach; d <= reach; ++d) {
        // Positions i whose window holds i + d.
        const int lo = std::max(0, -d), hi = std::min(length, length - d);
        if (lo >= hi)
            continue;
        for (int r = 0; r < rows; ++r) {
            const std::size_t row = static_cast<std::size_t>(r) * rowLength;
            std::int32_t* o = out.data() + row + static_cast<std::size_t>(lo) * step;
            const std::int32_t* v = in.data() + row + static_cast<std::size_t>(lo + d) * step;
            const std::size_t n = static_cast<std::size_t>(hi - lo) * step;
            if (maximum)
                for (std::size_t k = 0; k < n; ++k)
                    o[k] = std::max(o[k], v[k]);
            else
                for (std::size_t k = 0; k < n; ++k)
                    o[k] += v[k];
        }
    }
    if (!maximum)
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < length; ++i) {
                const int count = std::min(length - 1, i + reach) - std::max(0, i - reach) + 1;
                std::int32_t* o = out.data() + static_cast<std::size_t>(r) * rowLength + static_cast<std::size_t>(i) * step;
                for (std::size_t k = 0; k < step; ++k)
                    o[k] /= count;
            }
    return out;
}

} // namespace

void NormaliseByPaper(std::span<std::uint8_t> plane, int width, int height)
{
    const int gw = (width + Block - 1) / Block;
    const int gh = (height + Block - 1) / Block;
    Grid level = BlockMeans(plane, width, height, gw, gh);
    level = Filter(level, gw, gh, true, Reach, true);
    level = Filter(level, gw, gh, false, Reach, true);
    level = Filter(level, gw, gh, true, 1, false);
    level = Filter(level, gw, gh, false, 1, false);

    // 255 / level in 16.16 fixed point.
    std::array<std::uint32_t, 256> scale{};
    for (int b = 0; b < 256; ++b)
        scale[static_cast<std::size_t>(b)] = (255u << 16) / static_cast<std::uint32_t>(std::max(b, 1));

    // Each block row's scales spread to one a cell, so the division below is
    // one multiply a cell in a loop the compiler vectorises.
    std::vector<std::uint32_t> rowScale(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        if (y % Block == 0) {
            const std::int32_t* levels = level.data() + static_cast<std::size_t>(y / Block) * static_cast<std::size_t>(gw);
            for (int x = 0; x < width; ++x)
                rowScale[static_cast<std::size_t>(x)] = scale[static_cast<std::size_t>(levels[x / Block])];
        }
        std::uint8_t* row = plane.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::uint32_t* s = rowScale.data();
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (row[x] * s[x]) >> 16));
    }
}

} // namespace scan
