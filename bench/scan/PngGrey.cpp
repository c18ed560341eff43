/*
 * Takes the benchmark's page path off the command line and decodes a PNG held in memory into
 * packed 8-bit grey. DecodePngGrey feeds libpng through ReadBytes from a Reader cursor over the
 * vector. A short read calls png_error, which jumps back to the setjmp handler, where both libpng
 * structs are freed and std::runtime_error is thrown.
 */
#include "PngGrey.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace scanbench {

std::string TakePagePath(int& argc, char**& argv)
{
    if (argc > 1 && argv[1][0] != '-') {
        std::string path = argv[1];
        // Copying argv[0] into argv[1] and then stepping argv past it drops the path but keeps the
        // program name first: "bench page.png --x" becomes "bench --x" with argc 2.
        argv[1] = argv[0];
        --argc, ++argv;
        return path;
    }
    return LINEFINDER_SCAN_SPEED_PAGE;
}

namespace {

struct Reader {
    const std::vector<std::uint8_t>* file;
    std::size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (reader->at + count > reader->file->size())
        png_error(png, "short file");
    std::memcpy(out, reader->file->data() + reader->at, count);
    reader->at += count;
}

} // namespace

GreyPage DecodePngGrey(const std::vector<std::uint8_t>& file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    GreyPage page;
    Reader reader{&file, 0};
    // png_error jumps back here, so this must be set before any libpng call that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("bad PNG");
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_expand(png);
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR)
        png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    png_read_update_info(png, info);
    page.width = static_cast<int>(png_get_image_width(png, info));
    page.height = static_cast<int>(png_get_image_height(png, info));
    page.bytes.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    for (int y = 0; y < page.height; ++y)
        png_read_row(png, page.bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return page;
}

} // namespace scanbench
