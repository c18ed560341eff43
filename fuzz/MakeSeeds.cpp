// Writes small seed bitmaps for the fuzzer: every depth, header size,
// compression and row order that the loader accepts, as 5 x 3 pictures, so
// that mutations start from each layout with little data to wade through.
#include "platform/core/Exception.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const BmpCompression compressions[] = {BmpCompression::Rgb, BmpCompression::Rle8, BmpCompression::Rle4,
                                           BmpCompression::BitFields, BmpCompression::AlphaBitFields};
    int written = 0;
    // Tries all 7 x 8 x 5 x 2 = 560 combinations of depth, header size, compression and row order,
    // and writes only those DecodeBmp accepts.
    for (const int bits : {1, 2, 4, 8, 16, 24, 32}) {
        for (const std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
            for (const BmpCompression compression : compressions) {
                for (const bool topDown : {false, true}) {
                    BmpEncoding e;
                    e.width = 5;
                    e.height = 3;
                    e.bitsPerPixel = bits;
                    e.headerSize = header;
                    e.compression = compression;
                    e.topDown = topDown;
                    // 5-6-5 masks for the bit-field compressions; the fourth mask is 0.
                    e.masks = {0xF800, 0x07E0, 0x001F, 0};
                    // Only depths of 8 bits or fewer carry a palette.
                    if (bits <= 8)
                        e.palette = {0xFFFFFF, 0x000000, 0xFF0000};
                    // One value per pixel of the 5 x 3 picture. Shifting right by 32 - bits keeps
                    // the top `bits` bits of the product, so each value fits the depth: with bits
                    // 1, it is 0 or 1.
                    for (std::uint32_t i = 0; i < 15; ++i)
                        e.values.push_back(i < 4 ? 1 : i * 0x9E3779B9u >> (32 - bits));
                    const auto bytes = EncodeBmp(e);
                    try {
                        DecodeBmp(bytes);
                    } catch (const Exception&) {
                        continue; // a combination the format does not have
                    }
                    // The name records depth, header size, compression number and row order, so
                    // each written combination gets a file of its own.
                    const std::string name = folder + "/seed-" + std::to_string(bits) + "bpp-h" +
                                             std::to_string(header) + "-c" +
                                             std::to_string(static_cast<int>(compression)) +
                                             (topDown ? "-topdown" : "") + ".bmp";
                    WriteFile(name, bytes);
                    ++written;
                }
            }
        }
    }
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
