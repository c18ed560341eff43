// Differential test: the decoded colours of every good corpus file against
// Qt's own BMP reader, wherever that reader loads the file.
#include "BmpTestFiles.h"

#include "platform/graphics/codecs/BmpDecoder.h"
#include "support/ImageBytes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <sstream>

namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Bits per red, green and blue channel of the file. Qt widens a channel of
// n < 8 bits by shifting (white 5-bit red is 248); ours scales to the full
// range (255), so the two agree in the top n bits.
std::array<int, 3> ChannelBits(const std::vector<std::uint8_t>& file)
{
    const bool core = file[14] == 12;
    const unsigned bitsPerPixel = core ? file[24] : file[28];
    if (bitsPerPixel != 16)
        return {8, 8, 8};
    if (U32At(file, 30) != 3)
        return {5, 5, 5};
    return {std::popcount(U32At(file, 54)), std::popcount(U32At(file, 58)), std::popcount(U32At(file, 62))};
}

bool SameAtPrecision(std::uint32_t ours, QRgb theirs, const std::array<int, 3>& bits)
{
    const std::array<int, 3> mine = {static_cast<int>((ours >> 16) & 255), static_cast<int>((ours >> 8) & 255),
                                     static_cast<int>(ours & 255)};
    const std::array<int, 3> qt = {qRed(theirs), qGreen(theirs), qBlue(theirs)};
    for (std::size_t c = 0; c < 3; ++c)
        if (mine[c] >> (8 - bits[c]) != qt[c] >> (8 - bits[c]))
            return false;
    return true;
}

TEST(BmpAgainstQImage, GoodFilesDecodeToTheSameColours)
{
    SKIP_WITHOUT_CORPUS("g");
    int compared = 0;
    for (const auto& file : bmptest::BmpFilesIn(bmptest::CorpusFolder("g"))) {
        const QImage reference(QString::fromStdString(file.string()), "BMP");
        if (reference.isNull())
            continue; // Qt does not read this variety; the corpus test still loads it
        const QImage argb = reference.convertToFormat(QImage::Format_ARGB32);
        const auto bytes = bmptest::ReadBytes(file);
        const Image ours = DecodeBmp(bytes);
        const std::vector<Pixel> colours = AllColours(ours);
        ASSERT_EQ(ours.width, argb.width()) << file;
        ASSERT_EQ(ours.height, argb.height()) << file;
        const auto bits = ChannelBits(bytes);
        int differing = 0;
        std::ostringstream first;
        for (int y = 0; y < ours.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < ours.width; ++x) {
                const std::uint32_t mine = colours[static_cast<std::size_t>(y * ours.width + x)];
                if (SameAtPrecision(mine, line[x], bits))
                    continue;
                if (differing++ == 0)
                    first << "(" << x << ", " << y << "): ours " << std::hex << (mine & 0xFFFFFF) << ", Qt's "
                          << (line[x] & 0xFFFFFF);
            }
        }
        EXPECT_EQ(differing, 0) << file << " first differs at " << first.str();
        ++compared;
    }
    EXPECT_GT(compared, 20) << "Qt should read most of the good files";
}

} // namespace
