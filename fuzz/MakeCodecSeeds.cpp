// Writes small seed files for the codecs fuzzer: every format, and within
// each the layouts the readers tell apart (depths, colour types, TIFF
// compressions and photometrics, several pages, EXIF orientation, alpha).
#include "CodecFixtures.h"

#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <string>

using namespace fixtures;

namespace {

// How many files Seed has written, printed once every seed is out.
int written = 0;

// Writes `bytes` as folder/name and counts the file; every seed below goes through here.
void Seed(const std::string& folder, const std::string& name, const Bytes& bytes)
{
    WriteFile(folder + "/" + name, bytes);
    ++written;
}

// A TIFF colour map for `bits`-bit indices: three planes of 2^bits entries each, in one run. Each
// entry is a ramp from 0 to 65535, XORed with 0, 0x1111 or 0x2222 by plane, so the three planes
// differ. For example, bits 4 and i 1 give 65535 / 15 = 4369, which is 0x1111: that stays 4369 in
// plane 0 and becomes 0 in plane 1. `bits` must be at least 1, since n - 1 divides.
std::vector<std::uint16_t> GreyMap(int bits)
{
    std::vector<std::uint16_t> map;
    const int n = 1 << bits;
    for (int plane = 0; plane < 3; ++plane)
        for (int i = 0; i < n; ++i)
            map.push_back(static_cast<std::uint16_t>(i * 65535 / (n - 1) ^ (plane * 0x1111)));
    return map;
}

} // namespace

int main(int argc, char** argv)
{
    // The one argument is the folder the seeds go to; with any other count the program prints its
    // usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string f = argv[1];
    // Grey PNG at each bit depth the PNG format allows for grey.
    for (const int bits : {1, 2, 4, 8, 16})
        Seed(f, "grey" + std::to_string(bits) + ".png", EncodePng(Pattern(5, 3, 1, bits), PngType(PNG_COLOR_TYPE_GRAY)));
    PngOptions palette = PngType(PNG_COLOR_TYPE_PALETTE);
    palette.palette = {0xFF0000, 0x00FF00, 0x0000FF};
    // Two alpha values give the first two palette entries transparency, so the palette seeds also
    // carry a transparency table.
    palette.alphas = {0, 128};
    for (const int bits : {1, 2, 4, 8}) {
        // The palette is sized to 2^bits each pass, so every index a `bits`-bit sample can hold
        // has an entry. Entries from index 3 up are filled as i * 0x010203; index 3, for example,
        // gives 0x030609.
        palette.palette.resize(std::size_t{1} << bits);
        for (std::size_t i = 3; i < palette.palette.size(); ++i)
            palette.palette[i] = static_cast<std::uint32_t>(i * 0x010203);
        Seed(f, "palette" + std::to_string(bits) + ".png", EncodePng(Pattern(5, 3, 1, bits), palette));
    }
    Seed(f, "grey-alpha.png", EncodePng(Pattern(5, 3, 2, 8), PngType(PNG_COLOR_TYPE_GRAY_ALPHA)));
    Seed(f, "rgb16.png", EncodePng(Pattern(5, 3, 3, 16), PngType(PNG_COLOR_TYPE_RGB)));
    // An interlaced picture of 9 x 9 rather than 5 x 3, so that every one of the seven Adam7
    // passes holds pixels: at 3 rows, the third pass, which starts at row 4, would be empty.
    PngOptions interlaced = PngType(PNG_COLOR_TYPE_RGBA);
    interlaced.interlaced = true;
    Seed(f, "rgba-interlaced.png", EncodePng(Pattern(9, 9, 4, 8), interlaced));

    const int compressions[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_CCITTFAX3,
                                COMPRESSION_CCITTFAX4, COMPRESSION_PACKBITS};
    // One 1-bit page for each compression, named by its libtiff compression number. The 17 columns
    // are not a multiple of 8, so each row ends in a part-filled byte.
    for (const int c : compressions)
        Seed(f, "bilevel-c" + std::to_string(c) + ".tif",
             EncodeTiff({MakeTiffPage(Pattern(17, 5, 1, 1), PHOTOMETRIC_MINISWHITE, c)}));
    Seed(f, "grey16-be.tif", EncodeTiff({MakeTiffPage(Pattern(5, 3, 1, 16), PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)}, true));
    TiffPage paletted = MakeTiffPage(Pattern(5, 3, 1, 4), PHOTOMETRIC_PALETTE, COMPRESSION_NONE);
    // A palette page needs a colour map of 3 x 2^4 entries to match its 4-bit samples.
    paletted.map = GreyMap(4);
    Seed(f, "palette4.tif", EncodeTiff({paletted}));
    TiffPage rgba = MakeTiffPage(Pattern(5, 3, 4, 8), PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE);
    rgba.alpha = true;
    TiffPage tiled = MakeTiffPage(Pattern(20, 18, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    tiled.tiled = true;
    TiffPage planes = MakeTiffPage(Pattern(5, 3, 3, 8), PHOTOMETRIC_RGB, COMPRESSION_NONE);
    planes.separatePlanes = true;
    Seed(f, "rgba.tif", EncodeTiff({rgba}));
    // Three pages in one file, each a different layout (CCITT 1-bit, tiled, separate planes), so
    // the page count and per-page decoding are both exercised.
    Seed(f, "pages.tif", EncodeTiff({MakeTiffPage(Pattern(17, 5, 1, 1), PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), tiled, planes}));

    Seed(f, "grey.jpg", EncodeJpeg(Pattern(8, 8, 1, 8)));
    // EXIF orientation 6 asks for a quarter turn, and the picture is 9 x 5, so the turn swaps its
    // width and height.
    Seed(f, "colour-exif6.jpg", WithExifOrientation(EncodeJpeg(Pattern(9, 5, 3, 8), 80), 6, false));
    Seed(f, "cmyk.jpg", EncodeJpeg(Pattern(8, 8, 4, 8), 80));

    Seed(f, "grey12.jp2", EncodeJpeg2000(Pattern(7, 5, 1, 12)));
    Jp2Resolution resolution;
    resolution.yNumerator = resolution.xNumerator = 11811;
    Seed(f, "rgba-res.jp2", WithJp2Resolution(EncodeJpeg2000(Pattern(6, 4, 4, 8)), {resolution}));
    Seed(f, "rgb.j2k", EncodeJpeg2000(Pattern(9, 5, 3, 8), false));

    Seed(f, "pages.pdf", MakePdf({{36, 24, "0 0 0 rg 2 2 20 6 re f", 0}, {24, 36, "1 0 0 rg 0 0 10 10 re f BT ET", 90}}));
    // A scanned page (its one image taken as stored, turned by the page),
    // then the same image masked (rendered at its resolution).
    Seed(f, "scan.pdf", MakePdf({{24, 12, "q 24 0 0 12 0 0 cm /Im Do Q", 90}, {24, 12, "q 24 0 0 12 0 0 cm /Mk Do Q", 0}},
                                {}, {PdfGreyImage(40, 20), PdfGreyImage(40, 20, "/Mask [0 10]")},
                                "<< /XObject << /Im 1000 0 R /Mk 1001 0 R >> >>"));

    Seed(f, "lossless-alpha.webp", EncodeWebp(Pattern(5, 3, 4, 8), true));
    Seed(f, "lossy.webp", EncodeWebp(Pattern(5, 3, 3, 8), false));

    // Netpbm kinds P1 to P6: 1 and 4 are 1-bit bitmaps, 2 and 5 greymaps (5 at 16 bits), 3 and 6
    // pixmaps. The maximum value (1 << bits) - 1 is 1, 255 or 65535.
    for (const int kind : {1, 2, 3, 4, 5, 6}) {
        const int channels = kind == 3 || kind == 6 ? 3 : 1;
        const int bits = kind == 1 || kind == 4 ? 1 : kind == 5 ? 16 : 8;
        Seed(f, "p" + std::to_string(kind) + ".pnm", EncodePnm(Pattern(5, 3, channels, bits), kind, (1 << bits) - 1));
    }
    std::printf("%d seeds in %s\n", written, f.c_str());
    return 0;
}
