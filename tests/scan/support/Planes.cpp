#include "scan/support/Planes.h"

namespace scantest {

scan::InkPlane PlaneFromRows(const std::vector<std::string>& rows)
{
    scan::InkPlane plane;
    plane.height = static_cast<int>(rows.size());
    plane.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (int x = 0; x < plane.width; ++x)
            plane.ink.push_back(x < static_cast<int>(row.size()) && row[static_cast<std::size_t>(x)] == '#');
    return plane;
}

scan::InkPlane RandomPlane(int w, int h, double p, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution ink(p);
    scan::InkPlane plane;
    plane.width = w;
    plane.height = h;
    for (int i = 0; i < w * h; ++i)
        plane.ink.push_back(ink(random));
    return plane;
}

PixPtr PixFromPlane(const scan::InkPlane& plane)
{
    PixPtr pix(pixCreate(plane.width, plane.height, 1));
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (plane.Row(y)[x])
                SET_DATA_BIT(data + y * wpl, x);
    return pix;
}

PixPtr PixFromGrey(const scan::GreyView& page)
{
    PixPtr pix(pixCreate(page.width, page.height, 8));
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            SET_DATA_BYTE(data + y * wpl, x, page.Row(y)[x]);
    return pix;
}

} // namespace scantest
