/*
 * Keeps a test page as palette indices plus a palette, starting with every index at 255 on a
 * grey-scale palette. Ink, Set and Colour return the page so calls can chain. Save, Bitmap and
 * Decoded each build their output from the current indices and palette, either through the BMP
 * encoder or through Indexed8.
 */
#include "support/TestPage.h"

#include "platform/graphics/encoders/BmpWriter.h"

TestPage::TestPage(int width, int height)
    : width_(width), height_(height),
      indices_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255),
      palette_(GreyScalePalette())
{
}

TestPage& TestPage::Ink(int x0, int x1, int y0, int y1, std::uint8_t value)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            indices_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
    return *this;
}

TestPage& TestPage::Colour(std::uint8_t index, std::uint32_t rgb)
{
    palette_[index] = rgb;
    return *this;
}

void TestPage::Save(const std::string& path) const
{
    WriteFile(path, EncodeIndexed8Bmp(width_, height_, palette_, indices_));
}

namespace {

Image Indexed8(int width, int height, const std::vector<std::uint8_t>& indices,
               const std::vector<std::uint32_t>& palette)
{
    Image image;
    image.format = PixelFormat::Indexed8;
    image.width = width;
    image.height = height;
    // Rows are stored without padding, one byte per pixel.
    image.stride = static_cast<std::size_t>(width);
    image.bytes.assign(indices.begin(), indices.end());
    for (const std::uint32_t rgb : palette)
        image.palette.push_back(0xFF000000u | rgb);
    return image;
}

} // namespace

std::unique_ptr<TBitmap> TestPage::Bitmap() const
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(Indexed8(width_, height_, indices_, palette_));
    return bitmap;
}

const Image& TestPage::Decoded()
{
    // Rebuilt on every call, so it reflects any Ink or Colour calls made since; the returned
    // reference stays valid until the next call.
    decoded_ = Indexed8(width_, height_, indices_, palette_);
    return decoded_;
}
