/*
 * Expands an RLE8 or RLE4 stream into one palette index a byte, plus a parallel map of pixels the
 * stream never wrote. DecodeRle first marks every pixel as index 0 and skipped. It then reads the
 * stream in two-byte steps and drives an RleTarget cursor with runs, literal pixels, line ends and
 * deltas. The cursor flips rows, since the stream starts at the bottom. It clips at the right edge
 * and stops once it passes the last row.
 */
#include "platform/graphics/codecs/BmpRle.h"

#include <algorithm>
#include <cstddef>

namespace bmp {
namespace {

// Escape codes that follow a zero count byte.
constexpr std::uint8_t EndOfLine = 0;
constexpr std::uint8_t EndOfBitmap = 1;
constexpr std::uint8_t Delta = 2;

// A write cursor over the output. x_ may run past the width, and writes there are dropped, so the
// rest of that stream row is lost until the next line end.
class RleTarget {
public:
    RleTarget(int width, int height, std::span<std::uint8_t> indices, std::span<std::uint8_t> skipped)
        : width_(static_cast<std::size_t>(width)), height_(static_cast<std::size_t>(height)), indices_(indices),
          skipped_(skipped)
    {
    }

    // The decode loop checks this before every step, so RowOffset is only reached with row_ below
    // height_.
    bool Done() const { return row_ >= height_; }

    // Writes `count` pixels: with two alternating values for RLE4, one for RLE8.
    void Run(std::size_t count, std::uint8_t first, std::uint8_t second)
    {
        // Clips the run at the right edge: with width 10 and x_ 8, a count of 5 writes 2 pixels;
        // with x_ already at 12, it writes none.
        const std::size_t n = std::min(count, width_ - std::min(x_, width_));
        if (n > 0) {
            std::uint8_t* out = indices_.data() + RowOffset() + x_;
            std::fill_n(out, n, first);
            std::fill_n(skipped_.data() + RowOffset() + x_, n, 0);
            // RLE4 alternates the two nibbles: count 5 with 0x3A gives 3, A, 3, A, 3.
            if (second != first)
                for (std::size_t i = 1; i < n; i += 2)
                    out[i] = second;
        }
        // Advances by the full count even when clipped, so later pixels on this row fall outside
        // too.
        x_ += count;
    }

    void Put(std::uint8_t index)
    {
        if (x_ < width_) {
            indices_[RowOffset() + x_] = index;
            skipped_[RowOffset() + x_] = 0;
        }
        ++x_;
    }

    void NextLine()
    {
        x_ = 0;
        ++row_;
    }

    // A delta moves the cursor without writing, so the pixels it passes stay marked skipped.
    // Moving past the last row ends the loop at its next check.
    void Move(std::size_t dx, std::size_t dy)
    {
        x_ += dx;
        row_ += dy;
    }

private:
    // The stream's row 0 is the bottom row of the picture.
    std::size_t RowOffset() const { return (height_ - 1 - row_) * width_; }

    std::size_t width_;
    std::size_t height_;
    std::span<std::uint8_t> indices_;
    std::span<std::uint8_t> skipped_;
    // Column in the stream's current row.
    std::size_t x_ = 0;
    // Stream row, counted from the bottom of the picture.
    std::size_t row_ = 0;
};

} // namespace

void DecodeRle(std::span<const std::uint8_t> data, int bitsPerPixel, int width, int height,
               std::span<std::uint8_t> indices, std::span<std::uint8_t> skipped)
{
    const bool rle4 = bitsPerPixel == 4;
    // Every pixel starts as index 0 and skipped; only Run and Put clear the skipped flag.
    std::fill(indices.begin(), indices.end(), 0);
    std::fill(skipped.begin(), skipped.end(), 1);
    RleTarget target(width, height, indices, skipped);
    std::size_t at = 0;
    // Every step consumes at least two bytes, so the loop ends with the data.
    while (at + 2 <= data.size() && !target.Done()) {
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            // An RLE4 byte holds the first pixel in its high nibble.
            if (rle4)
                target.Run(count, static_cast<std::uint8_t>(value >> 4), static_cast<std::uint8_t>(value & 15));
            else
                target.Run(count, value, value);
            continue;
        }
        if (value == EndOfLine) {
            target.NextLine();
        } else if (value == EndOfBitmap) {
            return;
        } else if (value == Delta) {
            // A delta whose two offset bytes are missing ends the decode.
            if (at + 2 > data.size())
                return;
            target.Move(data[at], data[at + 1]);
            at += 2;
        } else {
            // Absolute mode: `value` literal pixels, padded to a 16-bit boundary.
            const std::size_t pixels = value;
            // RLE4 packs two pixels a byte: 5 pixels take 3 bytes.
            const std::size_t bytes = rle4 ? (pixels + 1) / 2 : pixels;
            // A literal run that the data cuts short is decoded as far as the bytes go.
            const std::size_t available = std::min(bytes, data.size() - at);
            for (std::size_t i = 0; i < available; ++i) {
                const std::uint8_t b = data[at + i];
                if (!rle4) {
                    target.Put(b);
                    continue;
                }
                target.Put(static_cast<std::uint8_t>(b >> 4));
                // With an odd count, the last byte's low nibble is padding and is not written.
                if (2 * i + 1 < pixels)
                    target.Put(static_cast<std::uint8_t>(b & 15));
            }
            // Skips to an even boundary: 3 bytes advance `at` by 4. If this passes the end of the
            // data, the loop condition stops decoding.
            at += bytes + bytes % 2;
        }
    }
}

} // namespace bmp
