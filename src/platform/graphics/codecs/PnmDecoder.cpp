/*
 * Parses a Netpbm file in memory with a Cursor that walks the header and pixels from just past the
 * two-byte signature. DecodePnm reads the width and height, then hands the bilevel kinds to
 * Bilevel and the grey and colour kinds to Samplewise, which reads maxval first. Both check the
 * page size, and check that the file holds at least the fewest bytes its pixels need, before
 * allocating; that earlier check is what Cursor::Raw relies on. Samples turns each plain or raw
 * sample into an 8-bit level.
 */
#include "platform/graphics/codecs/PnmDecoder.h"

#include "platform/graphics/codecs/CodecSupport.h"

#include <cstring>
#include <string>

namespace {

// 2^40 times 10 plus 9 still fits in 64 bits, so Number can never overflow while it accumulates
// digits.
constexpr std::uint64_t Saturated = std::uint64_t{1} << 40;

bool IsSpace(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> file) : file_(file) {}

    std::size_t Left() const { return file_.size() - at_; }

    // Skips white space and comments (from '#' to the end of the line).
    void SkipSpace()
    {
        while (at_ < file_.size()) {
            if (file_[at_] == '#') {
                // A comment runs to either line ending; the ending itself is left for the
                // white-space branch.
                while (at_ < file_.size() && file_[at_] != '\n' && file_[at_] != '\r')
                    ++at_;
            } else if (IsSpace(file_[at_])) {
                ++at_;
            } else {
                return;
            }
        }
    }

    // A decimal number after white space; values past 2^40 saturate there.
    std::uint64_t Number(const char* what)
    {
        SkipSpace();
        if (at_ >= file_.size() || !IsDigit(file_[at_]))
            ThrowInvalidImage(std::string("PNM: ") + what + " missing");
        std::uint64_t value = 0;
        while (at_ < file_.size() && IsDigit(file_[at_])) {
            // For example, the digits 1099511627777 stop at 2^40 instead of growing further.
            value = std::min(Saturated, value * 10 + (file_[at_] - '0'));
            ++at_;
        }
        return value;
    }

    // A plain PBM digit: '0' or '1', white space allowed before, none needed after.
    bool Bit()
    {
        SkipSpace();
        if (at_ >= file_.size() || (file_[at_] != '0' && file_[at_] != '1'))
            ThrowInvalidImage("PNM: pixel missing or not 0 or 1");
        // No separator is needed after the digit, so "101" is read as three pixels.
        return file_[at_++] == '1';
    }

    // The one white-space byte that ends the header of a raw file.
    void EndOfHeader()
    {
        // Raw pixels start right after this single byte; skipping more white space would swallow
        // pixel bytes that happen to equal space codes.
        if (at_ >= file_.size() || !IsSpace(file_[at_]))
            ThrowInvalidImage("PNM: header not ended by white space");
        ++at_;
    }

    // There is no bounds check here: callers first compare the whole pixel byte count with Left().
    const std::uint8_t* Raw(std::size_t count)
    {
        const std::uint8_t* p = file_.data() + at_;
        at_ += count;
        return p;
    }

private:
    std::span<const std::uint8_t> file_;
    // The cursor starts past the 'P' and the kind digit that DecodePnm has already checked.
    std::size_t at_ = 2;
};

// Reads samples of 0..maxval, plain or raw, scaled to 8 bits.
class Samples {
public:
    Samples(Cursor& cursor, bool plain, std::uint32_t maxval) : cursor_(cursor), plain_(plain), maxval_(maxval) {}

    std::uint8_t Next()
    {
        std::uint32_t v;
        if (plain_) {
            const std::uint64_t n = cursor_.Number("sample");
            if (n > maxval_)
                ThrowInvalidImage("PNM: sample past maxval");
            v = static_cast<std::uint32_t>(n);
        } else if (maxval_ < 256) {
            // A raw sample is one byte when maxval is below 256, and otherwise two bytes,
            // big-endian.
            v = *cursor_.Raw(1);
        } else {
            const std::uint8_t* p = cursor_.Raw(2);
            v = std::uint32_t{p[0]} << 8 | p[1];
        }
        if (v > maxval_)
            ThrowInvalidImage("PNM: sample past maxval");
        // A maxval of exactly 255 needs no scaling.
        return maxval_ == 255 ? static_cast<std::uint8_t>(v) : ScaleSample(v, maxval_);
    }

private:
    Cursor& cursor_;
    bool plain_;
    std::uint32_t maxval_;
};

Image Bilevel(Cursor& cursor, bool plain, std::int64_t width, std::int64_t height)
{
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Raw PBM rows are padded to whole bytes, so a width of 10 takes 2 bytes per row.
    const std::size_t rowBytes = (w + 7) / 8;
    // A plain pixel takes a byte at least, a raw row ceil(width / 8) bytes.
    if ((plain ? w * h : rowBytes * h) > cursor.Left())
        ThrowInvalidImage("PNM: file ends before its pixels");
    Image page = AllocatePage(PixelFormat::Grey8, width, height);
    for (std::size_t y = 0; y < h; ++y) {
        auto row = page.Row(static_cast<int>(y));
        const std::uint8_t* packed = plain ? nullptr : cursor.Raw(rowBytes);
        for (std::size_t x = 0; x < w; ++x) {
            // The most significant bit of each byte is the leftmost pixel, and a 1 bit is black.
            const bool black = plain ? cursor.Bit() : (packed[x / 8] >> (7 - x % 8) & 1) != 0;
            row[x] = black ? 0 : 255;
        }
    }
    return page;
}

Image Samplewise(Cursor& cursor, bool plain, bool colour, std::int64_t width, std::int64_t height)
{
    const std::uint64_t maxval = cursor.Number("maxval");
    if (maxval < 1 || maxval > 65535)
        ThrowInvalidImage("PNM: maxval " + std::to_string(maxval) + " outside 1..65535");
    // In the raw kinds the single ending byte follows maxval.
    if (!plain)
        cursor.EndOfHeader();
    CheckPageSize(width, height);
    const std::size_t count =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (colour ? 3 : 1);
    // A plain sample takes a digit and a separator (the last one may end the
    // file), a raw one 1 or 2 bytes.
    const std::size_t least = plain ? 2 * count - 1 : count * (maxval < 256 ? 1 : 2);
    if (least > cursor.Left())
        ThrowInvalidImage("PNM: file ends before its pixels");
    Image page = AllocatePage(colour ? PixelFormat::Rgb32 : PixelFormat::Grey8, width, height);
    Samples samples(cursor, plain, static_cast<std::uint32_t>(maxval));
    if (!colour) {
        for (std::uint8_t& byte : page.bytes)
            byte = samples.Next();
        return page;
    }
    for (std::size_t i = 0; i < page.bytes.size(); i += 4) {
        // Samples come in R, G, B order; OpaqueRgb packs them into the page's four-byte pixel.
        const std::uint32_t r = samples.Next(), g = samples.Next(), b = samples.Next();
        const std::uint32_t pixel = OpaqueRgb(r, g, b);
        std::memcpy(&page.bytes[i], &pixel, 4);
    }
    return page;
}

} // namespace

Image DecodePnm(std::span<const std::uint8_t> file)
{
    if (file.size() < 3 || file[0] != 'P' || file[1] < '1' || file[1] > '6')
        ThrowInvalidImage("PNM: no P1..P6 signature");
    // Kinds 1 to 3 are plain text and 4 to 6 raw; 1 and 4 are bilevel, 2 and 5 grey, 3 and 6
    // colour.
    const int kind = file[1] - '0';
    const bool plain = kind <= 3;
    Cursor cursor(file);
    const auto width = static_cast<std::int64_t>(cursor.Number("width"));
    const auto height = static_cast<std::int64_t>(cursor.Number("height"));
    // PBM has no maxval, so its header ends right after the height.
    if (kind == 1 || kind == 4) {
        if (!plain)
            cursor.EndOfHeader();
        CheckPageSize(width, height);
        return Bilevel(cursor, plain, width, height);
    }
    return Samplewise(cursor, plain, kind == 3 || kind == 6, width, height);
}
