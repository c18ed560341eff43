/*
 * Holds a page as one palette index per pixel, fills rectangles with an index, and saves the page
 * as an 8-bit indexed BMP. The file also defines the constructor and destructor of TempDir, which
 * make a fresh folder under /tmp and remove it with its contents.
 */
#include "TestPage.h"

#include "platform/graphics/BmpWriter.h"

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

// Every pixel starts at index 255. Palette entry i is grey i in all three channels, so entry 128
// is 0x808080.
TestPage::TestPage(int width, int height)
    : width_(width), height_(height), indices_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255),
      palette_(256)
{
    for (std::uint32_t i = 0; i < 256; ++i)
        palette_[i] = i << 16 | i << 8 | i;
}

// Indices are not checked, so the rectangle must lie within the page.
TestPage& TestPage::Ink(int top, int bottom, int left, int right, std::uint8_t value)
{
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            indices_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)] = value;
    return *this;
}

// Changing an entry recolours every pixel that holds that index.
TestPage& TestPage::Colour(std::uint8_t index, std::uint32_t rgb)
{
    palette_[index] = rgb;
    return *this;
}

void TestPage::Save(const std::string& path) const
{
    WriteFile(path, EncodeIndexed8Bmp(width_, height_, palette_, indices_));
}

TempDir::TempDir()
{
    char name[] = "/tmp/linefinder-cli-pages-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("mkdtemp failed");
    path_ = name;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Permissions are restored before removal so that a folder made inaccessible can still be
    // emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}
