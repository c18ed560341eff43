#include "Failures.h"
#include "PageConversion.h"
#include "linefinder/Page.h"
#include "platform/core/Exception.h"
#include "platform/graphics/codecs/PageImages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace linefinder {

namespace {

// The whole file, read front to back (a pipe as well as a regular file).
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw Exception("Cannot open file " + path, std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file.get()))
        throw Exception("Cannot open file " + path, std::strerror(errno));
    return bytes;
}

std::vector<Page> DecodeAll(std::span<const std::uint8_t> file, const std::string& fileName, const ReadOptions& options)
{
    PageImages images(file, DecodeOptions{options.pdfDpi});
    std::vector<Page> pages;
    for (int i = 0; i < images.Count(); ++i)
        pages.push_back(detail::ToPage(images.Decode(i), fileName));
    return pages;
}

} // namespace

std::vector<Page> ReadPages(const std::string& path, const ReadOptions& options)
{
    return detail::Guarded([&] { return DecodeAll(ReadFile(path), path, options); });
}

std::vector<Page> ReadPages(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                            const ReadOptions& options)
{
    return detail::Guarded([&] { return DecodeAll(std::span(data, size), fileName, options); });
}

std::vector<std::uint8_t> InkBytes(const Page& page)
{
    return detail::Guarded([&] {
        Image scratch;
        analysis::InkPlane plane;
        return detail::BytesOf(detail::PagePlane(page, scratch, plane));
    });
}

} // namespace linefinder
