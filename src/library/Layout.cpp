/*
 * Public writers of PAGE XML, ALTO and hOCR, plus the rule for how a layout file refers to its
 * image. Each writer converts the page with ToLayout, lets LayoutOptions replace the image name,
 * and passes the result to the layout formatter inside Guarded. The overloads without options pass
 * the creation time and no image name, or default options for hOCR.
 */
#include "layout/LayoutFiles.h"
#include "Failures.h"
#include "LayoutConversion.h"
#include "linefinder/Layout.h"

#include "platform/core/Exception.h"

#include <filesystem>
#include <vector>

namespace linefinder {

namespace {

layout::PageLayout ToLayout(const PageLines& page, const LayoutOptions& options)
{
    layout::PageLayout out = detail::ToLayout(page);
    if (options.image)
        out.facts.fileName = *options.image;
    return out;
}

// `path` made absolute with its folder's links resolved, its own name kept.
std::filesystem::path Resolved(const std::filesystem::path& path)
{
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // Only the folder is canonicalised, so a link in the file's own name stays unresolved.
    // weakly_canonical also accepts a folder whose tail does not exist yet.
    return std::filesystem::weakly_canonical(absolute.parent_path()) / absolute.filename();
}

} // namespace

std::string ToPageXml(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return ToPageXml(page, LayoutOptions{std::nullopt, created});
}

std::string ToAlto(const PageLines& page, std::chrono::system_clock::time_point created)
{
    return ToAlto(page, LayoutOptions{std::nullopt, created});
}

std::string ToHocr(const PageLines& page)
{
    return ToHocr(page, LayoutOptions{});
}

std::string ToPageXml(const PageLines& page, const LayoutOptions& options)
{
    return detail::Guarded([&] { return layout::FormatPageXml(ToLayout(page, options), options.created); });
}

std::string ToAlto(const PageLines& page, const LayoutOptions& options)
{
    return detail::Guarded([&] { return layout::FormatAlto(ToLayout(page, options), options.created); });
}

std::string ToHocr(const PageLines& page, const LayoutOptions& options)
{
    return detail::Guarded([&] { return layout::FormatHocr(ToLayout(page, options)); });
}

std::string ToHocr(const std::vector<FilePage>& pages, const LayoutOptions& options)
{
    return detail::Guarded([&] {
        // Thrown inside Guarded, this reaches the caller as a BadArgument Error.
        if (pages.empty())
            throw Exception(ErrorKind::BadArgument, "No page to write", "an hOCR document needs a page");
        std::vector<layout::PageLayout> layouts;
        layouts.reserve(pages.size());
        for (const FilePage& page : pages)
            layouts.push_back(ToLayout(*page.page, options));
        // The pointers into layouts stay valid because that vector is fully filled above and never
        // resized afterwards.
        std::vector<layout::HocrPage> numbered;
        for (std::size_t i = 0; i < pages.size(); ++i)
            numbered.push_back({&layouts[i], pages[i].number});
        return layout::FormatHocr(std::span<const layout::HocrPage>(numbered));
    });
}

std::string ImageReferenceFor(const std::string& image, const std::string& layoutFile, ImageReference reference)
{
    return detail::Guarded([&]() -> std::string {
        const std::filesystem::path path(image);
        switch (reference) {
        case ImageReference::Name:
            return path.filename().string();
        case ImageReference::Absolute:
            return Resolved(path).string();
        case ImageReference::Relative: {
            const std::filesystem::path folder = Resolved(layoutFile).parent_path();
            const std::filesystem::path relative = Resolved(path).lexically_relative(folder);
            // lexically_relative returns an empty path when no relative path exists, for example
            // between different root names, so the absolute path is used instead.
            return relative.empty() ? Resolved(path).string() : relative.string();
        }
        default:
            // Any reference value not listed here returns the image string unchanged.
            return image;
        }
    });
}

} // namespace linefinder
