// Draws the page analysis's lines on a page: scan_annotate PAGE.pgm OUT.png
// [--threshold N]. Boxes in blue, or polygons in red where the page was straightened, on the page's grey.

#include "analysis/page/LayoutAnalysis.h"
#include "platform/core/Exception.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "platform/graphics/encoders/ImageEncoders.h"
#include "scan/support/TruthPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An RGB canvas with three bytes a pixel in row order. Outlines are drawn onto it, and width and
// height bound every write.
struct Rgb {
    int width, height;
    std::vector<std::uint8_t> bytes;
    int pen = 0; // pixels either side of a line's centre

    // Paints a square (2*pen+1) pixels a side centred on (x, y), so pen 1 gives 3 x 3. It skips
    // any pixel off the canvas, so an outline may run past the page's edge without writing out of
    // bounds.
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
    // Takes one more step than the segment's longer axis span, so neighbouring dots are at most a
    // pixel apart along that axis. For example, (0,0) to (10,4) gives steps 11, and i runs from 0
    // to 11, so both ends are drawn. Coordinates are truncated toward zero.
    void Line(double x0, double y0, double x1, double y1, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i)
            Dot(static_cast<int>(x0 + (x1 - x0) * i / steps), static_cast<int>(y0 + (y1 - y0) * i / steps), r, g, b);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PAGE(.pgm stem) OUT.png [--threshold N]\n", argv[0]);
        return 2;
    }
    // The threshold is read only when "--threshold" is the third argument and a value follows it.
    // Otherwise the analysis gets 0, and atoi also gives 0 for a value that is not a number.
    const int threshold = argc > 4 && !std::strcmp(argv[3], "--threshold") ? std::atoi(argv[4]) : 0;
    const scantest::TruthPage page = scantest::LoadTruthPage(argv[1]);
    const page::PageResult result = page::AnalysePage(page.View(), threshold);
    // The grey page becomes RGB by copying each grey byte into all three channels.
    Rgb out{page.width, page.height, std::vector<std::uint8_t>(page.grey.size() * 3)};
    for (std::size_t i = 0; i < page.grey.size(); ++i)
        std::memset(&out.bytes[i * 3], page.grey[i], 3);
    // The pen grows with the page's width. A 2480-pixel-wide page gives pen 2, which is 5-pixel
    // strokes, and a page under 1200 pixels wide gets pen 0, which is single-pixel strokes.
    out.pen = page.width / 1200;
    for (const page::PageLine& found : result.lines) {
        const scan::ScanLine& line = found.line;
        // A line without a polygon is drawn as its axis-aligned box, edge by edge, in blue.
        // Otherwise its four polygon corners are joined in order and closed back to the first, in
        // red.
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
    // The summary is printed before encoding, so it still appears when writing the PNG fails.
    std::printf("%zu lines, skew %.3f degrees, ink %s\n", result.lines.size(), result.skew, scan::InkRuleName(result.ink));
    // An encoding or writing failure prints the exception's message and exits with 1, unlike the
    // usage error's 2.
    try {
        std::vector<std::uint8_t> file;
        WriteFile(argv[2], EncodePngSamples(out.bytes, out.width, out.height, 3, file));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
