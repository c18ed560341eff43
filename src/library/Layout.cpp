#include "layout/LayoutFiles.h"
#include "Failures.h"
#include "linefinder/Layout.h"

namespace linefinder {

namespace {

layout::PageLayout ToLayout(const PageLines& page)
{
    layout::PageLayout out;
    out.imageFileName = page.fileName;
    out.imageWidth = page.width;
    out.imageHeight = page.height;
    out.skewDegrees = page.skew;
    out.inkMethod = page.ink;
    for (const Line& line : page.lines) {
        layout::Line l;
        l.box = {line.left, line.top, line.right, line.bottom};
        if (line.polygon) {
            std::array<layout::Point, 4> corners;
            for (std::size_t i = 0; i < corners.size(); ++i)
                corners[i] = {static_cast<double>((*line.polygon)[i].x), static_cast<double>((*line.polygon)[i].y)};
            l.polygon = corners;
        }
        out.lines.push_back(l);
    }
    return out;
}

} // namespace

std::string ToPageXml(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return detail::Guarded([&] { return layout::FormatPageXml(ToLayout(page), created); });
}

std::string ToAlto(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return detail::Guarded([&] { return layout::FormatAlto(ToLayout(page), created); });
}

std::string ToHocr(const PageLines& page)
{
    return detail::Guarded([&] { return layout::FormatHocr(ToLayout(page)); });
}

} // namespace linefinder
