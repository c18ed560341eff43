/*
 * Reads a PNG through libpng's simplified API and repacks its pixels as 0xRRGGBB values.
 */
#include "PngFile.h"

#include <png.h>

PngFile ReadPng(const std::string& path)
{
    PngFile result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On either failure, the default result is returned: width 0 and no pixels.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return result;
    // Asking for RGB makes libpng convert grey, palette and other layouts to three bytes per
    // pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        result.rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return result;
}
