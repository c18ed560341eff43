/*
 * Holds one decoded image, which comes from a BMP file or is built as a white surface, together
 * with a canvas made on first use. Either way the image is replaced whole through Assign. The
 * colour plane of an 8-bit file is made only when Pixels() is first called, so that row access
 * through ScanLine never triggers it. ScanLine and Pixels both cut their results from the same
 * row-major buffers.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/core/Exception.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Canvas.h"

#include <filesystem>
#include <fstream>

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

namespace {

// The whole file in one read. A directory, or a file that cannot be opened
// or read to its end, fails with "Cannot open file <name>".
std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName)
{
    const Exception cannotOpen("Cannot open file " + fileName);
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing here; it then fails below when
    // the stream cannot be opened.
    if (std::filesystem::is_directory(fileName, ec))
        throw cannotOpen;
    // Opening at the end makes tellg() the file's size; a negative value means the size could not
    // be read.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        throw cannotOpen;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
        throw cannotOpen;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw cannotOpen;
    return bytes;
}

} // namespace

void TBitmap::LoadFromFile(const std::string& fileName)
{
    // Emptied first, so that if reading or decoding throws, the bitmap is left empty rather than
    // holding the previous page.
    Assign(DecodedImage{});
    Assign(DecodeBmpDeferringColours(ReadWholeFile(fileName)));
}

void TBitmap::SetSize(int width, int height)
{
    DecodedImage image;
    // Either side at zero or below gives an empty 0 x 0 surface: SetSize(-1, 10) and SetSize(5, 0)
    // both end up with width and height 0.
    image.width = width > 0 && height > 0 ? width : 0;
    image.height = image.width > 0 ? height : 0;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Every row-access byte is 255 because every pixel is white, which follows the whiteness rule
    // for images that are not 8-bit.
    image.scan.assign(count, 255);
    image.pixels.assign(count, OpaquePixel(clWhite));
    Assign(std::move(image));
}

void TBitmap::Assign(DecodedImage image)
{
    image_ = std::move(image);
}

std::span<const std::uint32_t> TBitmap::Pixels() const
{
    // Goes through the mutable image, so even the const overload may build the deferred colour
    // plane on this call.
    ResolveColours(image_);
    return image_.pixels;
}

std::span<std::uint32_t> TBitmap::Pixels()
{
    ResolveColours(image_);
    return image_.pixels;
}

std::span<const std::uint8_t> TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= Height())
        throw Exception("Scan line index out of range");
    const auto w = static_cast<std::size_t>(Width());
    return std::span<const std::uint8_t>(image_.scan).subspan(static_cast<std::size_t>(row) * w, w);
}

TCanvas& TBitmap::Canvas()
{
    // The canvas is kept across Assign and LoadFromFile: it is bound to this bitmap, not to any
    // one image.
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}
