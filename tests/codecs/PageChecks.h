#pragma once

// What every page a decoder yields must satisfy, and what every refusal
// must say, for tests that feed damaged or hostile files.

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PageImages.h"
#include "platform/graphics/codecs/TiffPageCount.h"

#include <gtest/gtest.h>

#include <cstring>

namespace checks {

inline void ExpectConsistent(const Image& page)
{
    ASSERT_GT(page.width, 0);
    ASSERT_GT(page.height, 0);
    ASSERT_EQ(page.bytes.size(), page.stride * static_cast<std::size_t>(page.height));
    ASSERT_GE(page.stride, static_cast<std::size_t>(page.width) * BytesPerPixel(page.format));
    ASSERT_TRUE(page.skipped.empty() ||
                page.skipped.size() == static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    if (IsIndexed(page.format)) {
        ASSERT_FALSE(page.palette.empty());
    }
    if (page.format == PixelFormat::Rgb32) {
        for (std::size_t i = 0; i < page.bytes.size(); i += 4)
            ASSERT_EQ(page.bytes[i + 3], 0xFF) << "pixel " << i / 4 << " not opaque";
    }
}

inline bool IsUserText(const Exception& e)
{
    return e.Message() == "Bitmap image is not valid" || e.Message() == PageTooLargeMessage() ||
           e.Message() == FilePixelsMessage(DefaultMaxFilePixels) || e.Message() == FilePagesMessage(MaxTiffPages);
}

// Decodes every page; each is consistent or refused with a user's text.
// Returns the number of pages refused, or -1 when the file was.
inline int DecodeEveryPage(std::span<const std::uint8_t> file, const DecodeOptions& options = {})
{
    try {
        PageImages pages(file, options);
        int refused = 0;
        for (int i = 0; i < pages.Count(); ++i) {
            try {
                ExpectConsistent(pages.Decode(i));
            } catch (const Exception& e) {
                EXPECT_TRUE(IsUserText(e)) << e.Message();
                ++refused;
            }
        }
        return refused;
    } catch (const Exception& e) {
        EXPECT_TRUE(IsUserText(e)) << e.Message();
        return -1;
    }
}

} // namespace checks
