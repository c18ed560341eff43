/*
 * Rejects files too short to hold the page their header claims, before any pixels are decoded.
 * Each format works out a lower bound on its coded bytes from the header's size and the best ratio
 * its coding can reach, and CheckRoomForPage throws when the file is smaller. A bound of 0 lets
 * every file pass, which is how codings with no known floor are handled.
 */
#include "platform/graphics/codecs/LeastData.h"

#include "platform/graphics/codecs/CodecSupport.h"

#include <algorithm>
#include <string>

namespace {

// Bytes of packed samples of `bits` a pixel: a floor on any coding's input.
std::uint64_t PackedBytes(std::int64_t width, std::int64_t height, std::uint64_t bits)
{
    // `bits` is per pixel: 100 x 100 pixels at 24 bits gives 30000 bytes.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bits / 8;
}

// Deflate's best: a length of 258 and a distance, each a 1-bit code.
constexpr std::uint64_t DeflateRatio = 258 * 8 / 2;

// Rounds up: DivideUp(10, 8) is 2. `b` must be above zero.
std::uint64_t DivideUp(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

unsigned Big16(std::span<const std::uint8_t> file, std::size_t at)
{
    return static_cast<unsigned>(file[at]) << 8 | file[at + 1];
}

// The least bits of a JPEG frame's scans from its SOF segment (`sof`: the
// segment's bytes after its length), or 0 where nothing bounds them.
std::uint64_t LeastJpegBits(unsigned marker, std::span<const std::uint8_t> sof)
{
    if (sof.size() < 6)
        return 0;
    // SOF layout: precision at 0, height at 1, width at 3, component count at 5, then three bytes
    // per component.
    const std::uint64_t height = Big16(sof, 1), width = Big16(sof, 3);
    const std::size_t components = sof[5];
    if (height == 0 || width == 0 || components == 0 || sof.size() < 6 + 3 * components)
        return 0;
    // Each component's sampling factors, horizontal and vertical.
    const auto across = [&](std::size_t c) { return std::uint64_t{sof[7 + 3 * c]} >> 4; };
    // The high nibble of each component's sampling byte is its horizontal factor, the low nibble
    // its vertical one.
    const auto down = [&](std::size_t c) { return std::uint64_t{sof[7 + 3 * c]} & 15; };
    std::uint64_t hMax = 1, vMax = 1;
    for (std::size_t c = 0; c < components; ++c) {
        hMax = std::max(hMax, across(c));
        vMax = std::max(vMax, down(c));
    }
    std::uint64_t blocks = 0, samples = 0;
    for (std::size_t c = 0; c < components; ++c) {
        // A component's size scales with its factors: width 100, hMax 2 and a factor of 1 give 50
        // columns, which is 7 blocks of 8.
        const std::uint64_t w = DivideUp(width * across(c), hMax), h = DivideUp(height * down(c), vMax);
        blocks += DivideUp(w, 8) * DivideUp(h, 8);
        samples += w * h;
    }
    switch (marker) {
    case 0xC0: // baseline
    case 0xC1: // extended, Huffman
        // Baseline and extended Huffman blocks are taken as two bits each at least, progressive
        // blocks as one, and lossless as one bit per sample.
        return 2 * blocks;
    case 0xC2: // progressive, Huffman
        return blocks;
    case 0xC3: // lossless, Huffman
        return samples;
    default:   // arithmetic or hierarchical
        return 0;
    }
}

} // namespace

void CheckRoomForPage(const char* format, const char* coding, std::uint64_t fileBytes, std::uint64_t leastBytes,
                      std::int64_t width, std::int64_t height)
{
    // A file exactly as large as the bound passes.
    if (fileBytes >= leastBytes)
        return;
    ThrowInvalidImage(std::string(format) + ": a file of " + std::to_string(fileBytes) +
                      " bytes cannot hold a page of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels (" + coding + " needs " + std::to_string(leastBytes) + " bytes at least)");
}

void CheckPngData(std::span<const std::uint8_t> file)
{
    // IHDR: width and height at 16 and 20, bit depth at 24, colour type at 25.
    if (file.size() < 26)
        return;
    const auto field = [&](std::size_t at) {
        return std::int64_t{file[at]} << 24 | std::int64_t{file[at + 1]} << 16 | std::int64_t{file[at + 2]} << 8 |
               file[at + 3];
    };
    const std::int64_t width = field(16), height = field(20);
    // PNG colour type 2 is RGB, 4 grey with alpha, 6 RGBA; grey and palette types have one
    // channel.
    const unsigned channels = file[25] == 2 ? 3 : file[25] == 4 ? 2 : file[25] == 6 ? 4 : 1;
    // A 1000 x 1000 8-bit RGB page packs to 3000000 bytes, so the file must hold at least 3000000
    // / 1032 = 2906.
    const std::uint64_t least = PackedBytes(width, height, std::uint64_t{file[24]} * channels) / DeflateRatio;
    CheckRoomForPage("PNG", "deflate", file.size(), least, width, height);
}

void CheckJpegData(std::span<const std::uint8_t> file)
{
    // The markers from SOI up to the first frame header.
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF)
            return;
        const unsigned marker = file[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // TEM, RST0 to RST7 and SOI stand alone with no length field, so only the two marker bytes
        // are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const std::size_t length = Big16(file, at + 2);
        // Reaching a scan, or a broken length, before any frame header ends the check without
        // refusing the file.
        if (length < 2 || marker == 0xDA)
            return;
        // SOF0 to SOF15 are frame headers, except C4, C8 and CC, which fall in that range but are
        // other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The SOF body is cut to the bytes the file actually holds, so a truncated segment is
            // never read past its end.
            const auto sof = file.subspan(at + 4, std::min(length - 2, file.size() - (at + 4)));
            if (sof.size() < 5)
                return;
            // The bound is in bits, so it is divided by 8; width sits at 3 and height at 1 in the
            // SOF body.
            CheckRoomForPage("JPEG", "Huffman coding", file.size(), LeastJpegBits(marker, sof) / 8, Big16(sof, 3),
                             Big16(sof, 1));
            return;
        }
        at += 2 + length;
    }
}

void CheckTiffData(std::uint64_t fileBytes, std::int64_t width, std::int64_t height, int bits, int samplesPerPixel,
                   int compression)
{
    const std::uint64_t packed =
        PackedBytes(width, height, static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(samplesPerPixel));
    std::uint64_t least = 0;
    const char* coding = "";
    switch (compression) {
    case 1: least = packed, coding = "no compression"; break;
    // PackBits codes a run of at most 128 bytes in 2, so 64 to 1 is its best.
    case 32773: least = packed / 64, coding = "PackBits"; break;
    // An LZW code is at least 9 bits and stands for at most 4096 bytes.
    case 5: least = packed * 9 / (4096 * 8), coding = "LZW"; break;
    case 8:
    case 32946: least = packed / DeflateRatio, coding = "deflate"; break;
    case 2:
    case 3:
    case 4:
    // CCITT codings spend at least one bit per row, whatever the width.
    case 32771: least = static_cast<std::uint64_t>(height) / 8, coding = "CCITT coding"; break;
    // Any other compression has no floor here and is let through unchecked.
    default: return;
    }
    CheckRoomForPage("TIFF", coding, fileBytes, least, width, height);
}
