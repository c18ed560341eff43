// make_sample_page: renders the bundled sample page, a 640 x 480 8-bit
// grey-scale BMP of anti-aliased text in which index 255 is white.
//   make_sample_page OUTPUT.bmp

#include "RenderPage.h"
#include "SampleText.h"

#include "analysis/geometry/PageGeometry.h"
#include "platform/core/Exception.h"
#include "platform/graphics/encoders/BmpWriter.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The page is the size of the analysed region.
constexpr int Width = PageWidth;
constexpr int Height = PageHeight;
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_page OUTPUT.bmp\n");
        return 2;
    }
    // Renders off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // The font comes from its file, not from the system's font matching, so
    // that the page is the same on every machine with the package.
    const int fontId = QFontDatabase::addApplicationFont(FontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (fontId < 0 || families.isEmpty()) {
        std::fprintf(stderr, "make_sample_page: cannot load %s (Debian package fonts-dejavu-core)\n", FontFile);
        return 1;
    }

    const std::vector<std::uint8_t> grey = RenderGreyPage(SampleText(), families.front(), Width, Height);
    try {
        WriteFile(argv[1], EncodeIndexed8Bmp(Width, Height, GreyScalePalette(), grey));
    } catch (const Exception& e) {
        std::fprintf(stderr, "make_sample_page: %s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
