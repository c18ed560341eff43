#include "support/TestPage.h"

#include "platform/graphics/BmpWriter.h"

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

std::unique_ptr<TBitmap> TestPage::Bitmap() const
{
    DecodedImage image;
    image.width = width_;
    image.height = height_;
    image.scan = indices_;
    image.pixels.reserve(indices_.size());
    for (const std::uint8_t index : indices_)
        image.pixels.push_back(0xFF000000u | palette_[index]);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(std::move(image));
    return bitmap;
}
