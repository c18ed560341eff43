#include "platform/graphics/codecs/JpegDecoder.h"

#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/ExifOrientation.h"
#include "platform/graphics/codecs/JpegResolution.h"

#include <turbojpeg.h>

#include <bit>
#include <memory>
#include <string>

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
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK)
        ThrowInvalidImage("JPEG: CMYK pages are not read");
    CheckPageSize(width, height);

    const bool grey = colourSpace == TJCS_GRAY;
    Image page = AllocatePage(grey ? PixelFormat::Grey8 : PixelFormat::Rgb32, width, height);
    // Progressive files are held to a bounded number of scans.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), data, size, page.bytes.data(), width, static_cast<int>(page.stride), height,
                      grey ? TJPF_GRAY : TJPF_BGRA, flags) != 0)
        Fail(handle.get());
    ReadJpegResolution(file, page);
    return Oriented(std::move(page), JpegExifOrientation(file));
}
