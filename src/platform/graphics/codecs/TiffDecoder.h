#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <span>

// The pages of a TIFF file, decoded one at a time with libtiff, so that a
// long multi-page file never needs more than one page in memory.
//
// Bilevel and grey pages in strips (min-is-white or min-is-black, 1, 2, 4, 8
// or 16 bits, any compression libtiff has: CCITT G3/G4, LZW, deflate,
// PackBits, none, ...) become Grey8; palette pages in strips become
// Indexed1/2/4/8 with their colour map; every other layout (tiles, RGB,
// separate planes, CMYK, YCbCr, JPEG, alpha) goes through libtiff's RGBA
// reader and becomes Rgb32, or Grey8 for a grey page. 16-bit samples are
// rounded to 8 bits, alpha is composited over white.
class TiffPages {
public:
    // Opens the file, which must outlive this object. Throws Exception
    // ("Bitmap image is not valid") when it is not a readable TIFF. Of a
    // file with more than MaxTiffPages pages, the first MaxTiffPages are
    // read and one more "page" fails with FilePagesMessage; a page whose
    // pixels and those of the pages before it pass `maxFilePixels` (as
    // their directories state them) fails with FilePixelsMessage.
    TiffPages(std::span<const std::uint8_t> file, std::int64_t maxFilePixels);
    ~TiffPages();
    TiffPages(const TiffPages&) = delete;
    TiffPages& operator=(const TiffPages&) = delete;

    int Count() const;

    // Page `index` (0-based, < Count()). Throws Exception("Bitmap image is
    // not valid"), Exception(PageTooLargeMessage()) or one of the file's
    // limits above for that page alone; the other pages stay readable.
    // Fastest in order.
    Image Decode(int index);

private:
    struct State;
    std::unique_ptr<State> state_;
};
