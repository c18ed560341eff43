#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit page for the tests, white (index 255) until inked, written with a
// grey-scale palette.
class TestPage {
public:
    TestPage(int width = 640, int height = 480);

    // Inks the rectangle of rows top..bottom and columns left..right, inclusive.
    TestPage& Ink(int top, int bottom, int left, int right, std::uint8_t value = 0);

    // Gives palette entry `index` the colour 0xRRGGBB (grey i by default).
    TestPage& Colour(std::uint8_t index, std::uint32_t rgb);

    void Save(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> palette_;
};

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
