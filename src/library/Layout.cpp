#include "layout/LayoutFiles.h"
#include "Failures.h"
#include "LayoutConversion.h"
#include "linefinder/Layout.h"

namespace linefinder {

std::string ToPageXml(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return detail::Guarded([&] { return layout::FormatPageXml(detail::ToLayout(page), created); });
}

std::string ToAlto(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return detail::Guarded([&] { return layout::FormatAlto(detail::ToLayout(page), created); });
}

std::string ToHocr(const PageLines& page)
{
    return detail::Guarded([&] { return layout::FormatHocr(detail::ToLayout(page)); });
}

} // namespace linefinder
