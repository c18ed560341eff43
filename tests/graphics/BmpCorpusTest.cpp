// The loader over the shared BMP corpus: good files load, bad files load
// sanely or are rejected with the one message, and each questionable or bad
// file has a recorded decision that the loader keeps.
#include "BmpTestFiles.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/ImageLimits.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const std::string Loaded = "loaded";
const std::string Invalid = "Bitmap image is not valid";
const std::string TooLarge = PageTooLargeMessage();

// Load or reject, per file, and why.
const std::map<std::string, std::string> QuestionableDecisions = {
    {"pal1huffmsb.bmp", Invalid},   // Huffman 1D compression: not supported
    {"pal1p1.bmp", Loaded},         // one palette entry; index 1 shows black
    {"pal2.bmp", Loaded},           // 2 bits per pixel
    {"pal2color.bmp", Loaded},
    {"pal4rlecut.bmp", Loaded},     // early end of bitmap: the rest stays index 0
    {"pal4rletrns.bmp", Loaded},    // deltas: skipped pixels are index 0
    {"pal8offs.bmp", Loaded},       // gap before the pixel data: the offset is honoured
    {"pal8os2-hs.bmp", Loaded},     // odd file-header fields are ignored
    {"pal8os2-sz.bmp", Loaded},     // a wrong file size is ignored
    {"pal8os2sp.bmp", Loaded},      // short core palette, sized by the data offset
    {"pal8os2v2-16.bmp", Loaded},   // 16-byte OS/2 2.x header
    {"pal8os2v2-40sz.bmp", Loaded},
    {"pal8os2v2-sz.bmp", Loaded},
    {"pal8os2v2.bmp", Loaded},      // 64-byte OS/2 2.x header
    {"pal8oversizepal.bmp", Loaded}, // 300 colours: the first 256 count
    {"pal8rlecut.bmp", Loaded},
    {"pal8rletrns.bmp", Loaded},
    {"rgb16-231.bmp", Loaded},      // unusual channel masks
    {"rgb16-3103.bmp", Loaded},
    {"rgb16faketrns.bmp", Loaded},
    {"rgb24jpeg.bmp", Invalid},     // embedded JPEG: not supported
    {"rgb24largepal.bmp", Loaded},  // a palette in a true-colour file is ignored
    {"rgb24lprof.bmp", Loaded},     // colour profiles are ignored
    {"rgb24png.bmp", Invalid},      // embedded PNG: not supported
    {"rgb24prof.bmp", Loaded},
    {"rgb24prof2.bmp", Loaded},
    {"rgb24rle24.bmp", Invalid},    // OS/2 24-bit run-length encoding: not supported
    {"rgb32-111110.bmp", Loaded},   // channels wider than 8 bits keep their top 8
    {"rgb32-7187.bmp", Loaded},
    {"rgb32-xbgr.bmp", Loaded},
    {"rgb32fakealpha.bmp", Loaded}, // alpha is ignored
    {"rgb32h52.bmp", Loaded},       // masks in a 52-byte header
    {"rgba16-1924.bmp", Loaded},
    {"rgba16-4444.bmp", Loaded},
    {"rgba16-5551.bmp", Loaded},
    {"rgba32-1.bmp", Loaded},
    {"rgba32-1010102.bmp", Loaded},
    {"rgba32-2.bmp", Loaded},
    {"rgba32-61754.bmp", Loaded},
    {"rgba32-81284.bmp", Loaded},
    {"rgba32abf.bmp", Loaded},      // alpha bit-fields compression
    {"rgba32h56.bmp", Loaded},      // masks in a 56-byte header
    {"rgba64.bmp", Invalid},        // 64 bits per pixel: not supported
};

const std::map<std::string, std::string> BadDecisions = {
    {"badbitcount.bmp", Invalid},
    {"badbitssize.bmp", Loaded},    // the image size field is ignored
    {"baddens1.bmp", Loaded},       // densities are ignored
    {"baddens2.bmp", Loaded},
    {"badfilesize.bmp", Loaded},    // the file size field is ignored
    {"badheadersize.bmp", Invalid},
    {"badpalettesize.bmp", Loaded}, // colour count past 256: the first 256 count
    {"badplanes.bmp", Invalid},
    {"badrle.bmp", Loaded},         // runs past the edges are clipped
    {"badrle4.bmp", Loaded},
    {"badrle4bis.bmp", Loaded},
    {"badrle4ter.bmp", Loaded},
    {"badrlebis.bmp", Loaded},
    {"badrleter.bmp", Loaded},
    {"badwidth.bmp", Invalid},      // negative width
    {"pal8badindex.bmp", Loaded},   // indices past the palette show black
    {"reallybig.bmp", TooLarge},    // past the size limits
    {"rgb16-880.bmp", Loaded},      // an empty blue mask reads as 0
    {"rletopdown.bmp", Invalid},    // run-length data cannot be top-down
    {"shortfile.bmp", Invalid},     // pixel data cut short
};

// A loaded image is consistent: its planes match its size within the cap.
void ExpectSane(const Image& image, const std::string& name)
{
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    EXPECT_GT(image.width, 0) << name;
    EXPECT_GT(image.height, 0) << name;
    EXPECT_LE(static_cast<std::int64_t>(count), MaxImagePixels) << name;
    EXPECT_EQ(AllInkBytes(image).size(), count) << name;
    EXPECT_EQ(AllColours(image).size(), count) << name;
}

void ExpectDecisions(const std::string& group, const std::map<std::string, std::string>& decisions)
{
    const auto files = bmptest::BmpFilesIn(bmptest::CorpusFolder(group));
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const auto decision = decisions.find(name);
        const std::string outcome = bmptest::LoadOutcome(bmptest::ReadBytes(file));
        if (decision == decisions.end()) {
            ADD_FAILURE() << group << "/" << name << " has no recorded decision; it gave: " << outcome;
            continue;
        }
        EXPECT_EQ(outcome, decision->second) << group << "/" << name << ": " << bmptest::LoadReason(bmptest::ReadBytes(file));
    }
}

TEST(BmpCorpus, EveryGoodFileLoadsWithTheHeadersDimensions)
{
    SKIP_WITHOUT_CORPUS("g");
    const auto files = bmptest::BmpFilesIn(bmptest::CorpusFolder("g"));
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto bytes = bmptest::ReadBytes(file);
        try {
            const Image image = DecodeBmp(bytes);
            ExpectSane(image, file.filename().string());
            // Width and height as stored in every header but the core one.
            if (bytes[14] != 12) {
                const auto height = static_cast<std::int32_t>(bytes[22] | bytes[23] << 8 | bytes[24] << 16 |
                                                              static_cast<std::uint32_t>(bytes[25]) << 24);
                EXPECT_EQ(image.width, bytes[18] | bytes[19] << 8) << file;
                EXPECT_EQ(image.height, height < 0 ? -height : height) << file;
            }
        } catch (const Exception& e) {
            ADD_FAILURE() << file << ": " << e.Message() << " (" << e.Reason() << ")";
        }
    }
}

TEST(BmpCorpus, QuestionableFilesLoadOrAreRejectedAsDecided)
{
    SKIP_WITHOUT_CORPUS("q");
    ExpectDecisions("q", QuestionableDecisions);
}

TEST(BmpCorpus, BadFilesLoadOrAreRejectedAsDecided)
{
    SKIP_WITHOUT_CORPUS("b");
    ExpectDecisions("b", BadDecisions);
}

TEST(BmpCorpus, EveryLoadedFileIsSane)
{
    SKIP_WITHOUT_CORPUS("b");
    for (const char* group : {"g", "q", "b", "x"}) {
        for (const auto& file : bmptest::BmpFilesIn(bmptest::CorpusFolder(group))) {
            try {
                ExpectSane(DecodeBmp(bmptest::ReadBytes(file)), file.string());
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message() == Invalid || e.Message() == TooLarge) << file << ": " << e.Message() << " ("
                                                                               << e.Reason() << ")";
            }
        }
    }
}

TEST(BmpCorpus, BitmapArrayOfTheRelatedFormatIsRejected)
{
    SKIP_WITHOUT_CORPUS("x");
    EXPECT_EQ(bmptest::LoadOutcome(bmptest::ReadBytes(bmptest::CorpusFolder("x") / "ba-bm.bmp")), Invalid);
}

// Files with a known picture: the row-access bytes follow the rules for
// their depth.
TEST(BmpCorpus, RowAccessBytesFollowTheDepthRule)
{
    SKIP_WITHOUT_CORPUS("g");
    const auto pal8 = bmptest::ReadBytes(bmptest::CorpusFolder("g") / "pal8.bmp");
    const Image indexed = DecodeBmp(pal8);
    const std::vector<std::uint8_t> indexedInk = AllInkBytes(indexed);
    const std::size_t dataOffset = pal8[10] | pal8[11] << 8;
    // Bottom-up storage: the file's first stored row is the picture's last.
    const std::size_t last = static_cast<std::size_t>(indexed.height - 1) * static_cast<std::size_t>(indexed.width);
    for (std::size_t x = 0; x < static_cast<std::size_t>(indexed.width); ++x)
        ASSERT_EQ(indexedInk[last + x], pal8[dataOffset + x]) << x;

    const Image direct = DecodeBmp(bmptest::ReadBytes(bmptest::CorpusFolder("g") / "rgb24.bmp"));
    const std::vector<Pixel> colours = AllColours(direct);
    const std::vector<std::uint8_t> ink = AllInkBytes(direct);
    int white = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const bool isWhite = (colours[i] & 0xFFFFFF) == 0xFFFFFF;
        white += isWhite;
        ASSERT_EQ(ink[i], isWhite ? 255 : 0) << i;
    }
    EXPECT_GT(white, 0);
}

} // namespace
