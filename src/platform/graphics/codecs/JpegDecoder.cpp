#include "platform/graphics/codecs/JpegDecoder.h"

#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/ExifOrientation.h"
#include "platform/graphics/codecs/JpegResolution.h"
#include "platform/graphics/codecs/JpegSegments.h"
#include "platform/graphics/codecs/LeastData.h"

#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "Rgb32 is decoded as B, G, R, A bytes");

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

[[noreturn]] void Fail(void* handle)
{
    ThrowInvalidImage(std::string("JPEG: ") + tjGetErrorStr2(handle));
}

// Flags for every decompression: a warning (a corrupt stream) fails the
// file, and progressive files are held to a bounded number of scans.
constexpr int DecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// A CMYK or YCCK page (libjpeg turns YCCK into CMYK) as Rgb32: each colour
// is its ink's complement times the black's. A file with an Adobe APP14
// segment, as Photoshop and every Adobe-compatible writer make them, stores
// the inks inverted (255 no ink); one without stores them as they are.
Image DecodeCmyk(void* handle, std::span<const std::uint8_t> file, int width, int height)
{
    Image page = AllocatePage(PixelFormat::Rgb32, width, height);
    std::vector<std::uint8_t> inks(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()), inks.data(), width, width * 4,
                      height, TJPF_CMYK, DecodeFlags) != 0)
        Fail(handle);
    const bool inverted = jpeg::SegmentBody(file, 0xEE, "Adobe").has_value();
    const auto paper = [inverted](std::uint8_t ink) { return std::uint32_t{inverted ? ink : std::uint8_t(255 - ink)}; };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = inks.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        auto row = page.Row(y);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, in += 4) {
            const std::uint32_t k = paper(in[3]);
            const auto channel = [k](std::uint32_t c) { return (c * k + 127) / 255; };
            const std::uint32_t pixel = OpaqueRgb(channel(paper(in[0])), channel(paper(in[1])), channel(paper(in[2])));
            std::memcpy(&row[x * 4], &pixel, 4);
        }
    }
    return page;
}

} // namespace

Image DecodeJpeg(std::span<const std::uint8_t> file)
{
    const Handle handle(tjInitDecompress());
    if (!handle)
        ThrowInvalidImage("JPEG: no memory for the decoder");
    const auto* data = file.data();
    const auto size = static_cast<unsigned long>(file.size());
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colourSpace) != 0)
        Fail(handle.get());
    CheckPageSize(width, height);
    CheckJpegData(file);

    const bool grey = colourSpace == TJCS_GRAY;
    Image page;
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) {
        page = DecodeCmyk(handle.get(), file, width, height);
    } else {
        page = AllocatePage(grey ? PixelFormat::Grey8 : PixelFormat::Rgb32, width, height);
        if (tjDecompress2(handle.get(), data, size, page.bytes.data(), width, static_cast<int>(page.stride), height,
                          grey ? TJPF_GRAY : TJPF_BGRA, DecodeFlags) != 0)
            Fail(handle.get());
    }
    ReadJpegResolution(file, page);
    return Oriented(std::move(page), JpegExifOrientation(file));
}
