// Replays the inputs that fuzzing found troublesome: each loads to a
// consistent page whose every row can be read, or fails with the loader's
// message for an invalid or a too large page.
#include "BmpTestFiles.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/ImageLimits.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(BmpRegressions, EachInputLoadsCleanlyOrIsInvalid)
{
    const auto files = bmptest::BmpFilesIn(bmptest::RegressionFolder());
    ASSERT_FALSE(files.empty()) << "regression inputs missing from " << bmptest::RegressionFolder();
    for (const auto& file : files) {
        const auto bytes = bmptest::ReadBytes(file);
        try {
            TBitmap bitmap;
            bitmap.Assign(DecodeBmp(bytes));
            const auto width = static_cast<std::size_t>(bitmap.Width());
            ASSERT_EQ(AllColours(bitmap.Decoded()).size(), width * static_cast<std::size_t>(bitmap.Height())) << file;
            const analysis::AnalysisBytes ink = analysis::InkBytes(bitmap.Decoded());
            for (int row = 0; row < bitmap.Height(); ++row) {
                ASSERT_EQ(bitmap.ScanLine(row).size(), width * BytesPerPixel(bitmap.Decoded().format)) << file;
                ASSERT_EQ(ink.Row(row).size(), width) << file;
            }
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message() == "Bitmap image is not valid" || e.Message() == PageTooLargeMessage())
                << file << ": " << e.Message() << " (" << e.Reason() << ")";
        }
    }
}

} // namespace
