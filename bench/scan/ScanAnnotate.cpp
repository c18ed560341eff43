// Draws the page analysis's lines on a page: scan_annotate PAGE.pgm OUT.png
// [--threshold N]. Boxes in blue, or polygons in red where the page was straightened, on the page's grey.

#include "analysis/page/LayoutAnalysis.h"
#include "scan/support/TruthPage.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int width, height;
    std::vector<std::uint8_t> bytes;
    int pen = 0; // pixels either side of a line's centre

    void Dot(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        for (int dy = -pen; dy <= pen; ++dy)
            for (int dx = -pen; dx <= pen; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= width || py >= height)
                    continue;
                std::uint8_t* p = &bytes[(static_cast<std::size_t>(py) * width + px) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    }
    void Line(double x0, double y0, double x1, double y1, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i)
            Dot(static_cast<int>(x0 + (x1 - x0) * i / steps), static_cast<int>(y0 + (y1 - y0) * i / steps), r, g, b);
    }
};

bool WritePng(const std::string& path, const Rgb& image)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.bytes.data() + static_cast<std::size_t>(y) * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PAGE(.pgm stem) OUT.png [--threshold N]\n", argv[0]);
        return 2;
    }
    const int threshold = argc > 4 && !std::strcmp(argv[3], "--threshold") ? std::atoi(argv[4]) : 0;
    const scantest::TruthPage page = scantest::LoadTruthPage(argv[1]);
    const page::PageResult result = page::AnalysePage(page.View(), threshold);
    Rgb out{page.width, page.height, std::vector<std::uint8_t>(page.grey.size() * 3)};
    for (std::size_t i = 0; i < page.grey.size(); ++i)
        std::memset(&out.bytes[i * 3], page.grey[i], 3);
    out.pen = page.width / 1200;
    for (const page::PageLine& found : result.lines) {
        const scan::ScanLine& line = found.line;
        if (!line.hasPolygon) {
        out.Line(line.left, line.top, line.right, line.top, 60, 60, 255);
        out.Line(line.right, line.top, line.right, line.bottom, 60, 60, 255);
        out.Line(line.right, line.bottom, line.left, line.bottom, 60, 60, 255);
        out.Line(line.left, line.bottom, line.left, line.top, 60, 60, 255);
        continue;
        }
            for (std::size_t k = 0; k < 4; ++k) {
                const auto& a = line.polygon[k];
                const auto& b = line.polygon[(k + 1) % 4];
                out.Line(a.x, a.y, b.x, b.y, 230, 20, 20);
            }
    }
    std::printf("%zu lines, skew %.3f degrees, ink %s\n", result.lines.size(), result.skew, scan::InkRuleName(result.ink));
    return WritePng(argv[2], out) ? 0 : 1;
}
