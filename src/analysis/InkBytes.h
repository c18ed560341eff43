#pragma once

// The analysis bytes of a page: the stage between the decoded image and the
// line analysis, and the place where the ink rule lives. The analysis reads
// one byte a pixel and treats 255 as background and every other value as
// ink (IsInk).
//
//   Indexed8  the palette index as stored, whatever the palette says
//   others    255 where the pixel's colour is white (alpha aside), else 0
//   skipped   pixels a run-length stream left unwritten are 255 in every
//             format (background), whatever their index shows

#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace analysis {

// The ink rule: the byte 255 is background, every other byte is ink.
constexpr std::uint8_t Background = 255;
constexpr bool IsInk(std::uint8_t value) { return value != Background; }

// A page's analysis bytes: one byte a pixel, rows top first, 255 background
// and every other value ink (IsInk; the opposite polarity of scan::InkGrid).
// Either a view of an Indexed8 page's own rows (no copy) or bytes of its own.
class AnalysisBytes {
public:
    AnalysisBytes() = default;
    AnalysisBytes(const AnalysisBytes&) = delete;
    AnalysisBytes& operator=(const AnalysisBytes&) = delete;
    AnalysisBytes(AnalysisBytes&&) = default;
    AnalysisBytes& operator=(AnalysisBytes&&) = default;

    // A view of analysis bytes kept elsewhere, not owned: `height` rows of
    // `width` bytes, top first, `stride` bytes apart.
    static AnalysisBytes Over(const std::uint8_t* rows, int width, int height, std::size_t stride);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Width() bytes of row y. Throws Exception with "Scan line index out of
    // range" unless 0 <= y < Height().
    std::span<const std::uint8_t> Row(int y) const;

private:
    friend const AnalysisBytes& InkBytes(const ImageView& image, AnalysisBytes& into);

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    const std::uint8_t* rows_ = nullptr;
    std::vector<std::uint8_t> own_;
};

// The analysis bytes of the viewed page written into `out`, width x height
// bytes without padding.
void WriteInkBytes(const ImageView& image, std::uint8_t* out);

// The analysis bytes of the viewed page, made in `into` (whose buffer is
// reused) and returned. A view of the page's rows where they are the bytes
// already (Indexed8, nothing skipped): the pixels must then outlive the
// plane and stay unchanged while it is read.
const AnalysisBytes& InkBytes(const ImageView& image, AnalysisBytes& into);

// The same, in a plane of its own.
AnalysisBytes InkBytes(const ImageView& image);
// The plane may refer to the image: a temporary one would leave it dangling.
AnalysisBytes InkBytes(Image&&) = delete;

} // namespace analysis
