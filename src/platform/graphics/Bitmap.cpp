#include "platform/graphics/Bitmap.h"

#include "platform/core/Exception.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Canvas.h"

#include <fstream>
#include <iterator>

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string& fileName)
{
    Assign(DecodedImage{});
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw Exception("Cannot open file " + fileName);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad())
        throw Exception("Cannot open file " + fileName);
    Assign(DecodeBmp(bytes));
}

void TBitmap::SetSize(int width, int height)
{
    DecodedImage image;
    image.width = width > 0 && height > 0 ? width : 0;
    image.height = image.width > 0 ? height : 0;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.scan.assign(count, 255);
    image.pixels.assign(count, OpaquePixel(clWhite));
    Assign(std::move(image));
}

void TBitmap::Assign(DecodedImage image)
{
    width_ = image.width;
    height_ = image.height;
    scan_ = std::move(image.scan);
    pixels_ = std::move(image.pixels);
}

std::span<const std::uint8_t> TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= height_)
        throw Exception("Scan line index out of range");
    const auto w = static_cast<std::size_t>(width_);
    return std::span<const std::uint8_t>(scan_).subspan(static_cast<std::size_t>(row) * w, w);
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}
