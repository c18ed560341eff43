// linefinder-cli on page files of every format, multi-page files, and the
// choice between the exact and the scan analysis.

#include "CliProcess.h"
#include "TempDir.h"

#include "CodecFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

const std::string Sample = LINEFINDER_SAMPLE_PAGE;

class CliFormats : public ::testing::Test {
protected:
    // Makes a page file with ImageMagick's convert: `arguments` between the
    // sample page and the output name.
    std::string Convert(const std::string& arguments, const std::string& name)
    {
        // The sample and the output name are wrapped in single quotes so the shell keeps each as
        // one word, while `arguments` stays unquoted so its options split into separate words.
        const std::string command = "convert '" + Sample + "' " + arguments + " '" + (dir / name) + "'";
        // A conversion that fails is recorded here, but the path is still returned, so the test
        // goes on and fails later where the file is read.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir / name;
    }

    // The sample page in grey with noise, turned 2 degrees clockwise: lines
    // fall to the right.
    std::string GreySkewedPage(const std::string& name)
    {
        return Convert("-seed 1 -colorspace gray -attenuate 0.6 +noise Gaussian -rotate 2 -background white "
                       "-flatten",
                       name);
    }

    // Every successful run is checked for exit code 0. Each stdout line is parsed on its own, so a
    // line that is not valid JSON throws out of the test.
    std::vector<json> Analyse(std::vector<std::string> args)
    {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<json> objects;
        for (const std::string& line : run.OutLines())
            objects.push_back(json::parse(line));
        return objects;
    }

    // A JSON line without its "file", to compare the same page's results
    // from files of other names or formats.
    static json Results(json object)
    {
        // "page" is dropped too, so a page taken from a multi-page file compares equal to the same
        // page given as a single file.
        object.erase("file");
        object.erase("page");
        return object;
    }

    TempDir dir;
};

TEST_F(CliFormats, DefaultIsThePageAnalysisOnTheSamplePageByteForByte)
{
    // With no method named, the output must match `--scan` byte for byte, not just in its parsed
    // values.
    const CliRun automatic = RunCli({Sample});
    const CliRun scan = RunCli({"--scan", Sample});
    EXPECT_EQ(automatic.exitCode, 0);
    EXPECT_EQ(automatic.out, scan.out);
    EXPECT_EQ(json::parse(automatic.out).at("method"), "scan");
    EXPECT_EQ(json::parse(RunCli({"--exact", Sample}).out).at("method"), "exact");
}

TEST_F(CliFormats, LosslessFormatsGiveTheBmpResults)
{
    const json bmp = Results(Analyse({Sample}).at(0));
    ASSERT_GT(bmp.at("lines").size(), 4u);
    for (const std::string name : {"page.png", "page.tif", "page.pgm", "page.webp"}) {
        // WebP needs an explicit lossless define; PNG, TIFF and PGM are lossless as they are, so
        // they get no extra arguments.
        const std::string arguments = name == "page.webp" ? "-define webp:lossless=true" : "";
        const std::vector<json> pages = Analyse({Convert(arguments, name)});
        ASSERT_EQ(pages.size(), 1u) << name;
        // A single-page file carries no "page" key at all, not even "page":1.
        EXPECT_FALSE(pages[0].contains("page")) << name;
        EXPECT_EQ(Results(pages[0]), bmp) << name;
    }
}

TEST_F(CliFormats, MultiPageTiffGivesALineAndAPicturePerPage)
{
    const std::string grey = GreySkewedPage("grey.png");
    const std::string tiff = dir / "pages.tif";
    // Page 1 is the plain sample and page 2 is the grey skewed copy, so only page 1 is compared
    // with the sample's results.
    const std::string command = "convert '" + Sample + "' '" + grey + "' -compress lzw '" + tiff + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::vector<json> pages = Analyse({"--annotate", dir / "out", tiff});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].at("page"), 1);
    EXPECT_EQ(pages[1].at("page"), 2);
    EXPECT_EQ(pages[0].at("method"), "scan");
    EXPECT_EQ(pages[1].at("method"), "scan");
    EXPECT_EQ(Results(pages[0]), Results(Analyse({Sample}).at(0)));
    // Pictures mirror the input's absolute path under the out folder. Each page of a multi-page
    // file gets a -N suffix, and no unsuffixed pages.png is written.
    EXPECT_TRUE(std::filesystem::exists(dir / "out" + dir.Path() + "/pages-1.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" + dir.Path() + "/pages-2.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" + dir.Path() + "/pages.png"));
}

// Page 1 of scan.tif and the file scan-1.bmp both name their picture
// scan-1.png: one of them is refused, even with --force, and the other's
// picture is kept whole; nothing is replaced by the other page's.
TEST_F(CliFormats, PagesWhosePicturesShareANameAreRefusedNotOverwritten)
{
    const std::string tiff = dir / "scan.tif";
    const std::string command = "convert '" + Sample + "' '" + Sample + "' -compress lzw '" + tiff + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string single = Convert("-flip", "scan-1.bmp");
    // Running with one job and with two checks that exactly one of the clashing pages is refused,
    // whichever order the workers finish in.
    for (const std::string jobs : {"1", "2"}) {
        const std::string out = dir / ("out" + jobs);
        const CliRun run = RunCli({"--jobs", jobs, "--force", "--annotate", out, tiff, single});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Pictures mirror the inputs' folders under DIR.
        const std::string first = out + std::string(dir / "scan-1.png"), second = out + std::string(dir / "scan-2.png");
        EXPECT_NE(run.err.find("Picture " + first + " is already that of " + tiff), std::string::npos) << run.err;
        const std::vector<std::string> lines = run.OutLines();
        ASSERT_EQ(lines.size(), 3u);
        // Exactly one of the three lines (two TIFF pages plus scan-1.bmp) holds an error. Both
        // pictures still exist, so the refused page wrote nothing over the one that won.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("\"error\"") != std::string::npos; }),
                  1);
        EXPECT_TRUE(std::filesystem::exists(first));
        EXPECT_TRUE(std::filesystem::exists(second));
    }
}

TEST_F(CliFormats, ABadPageOfAMultiPageFileFailsAlone)
{
    const std::string tiff = dir / "pages.tif";
    const std::string command = "convert '" + Sample + "' '" + Sample + "' -compress lzw '" + tiff + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // libtiff writes the first page's strip right after the header: garble it.
    {
        std::fstream file(tiff, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 8 skips the 8-byte TIFF header, and the 4000 0xff bytes that follow cover page
        // 1's data.
        file.seekp(8);
        const std::string garbage(4000, '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const CliRun run = RunCli({tiff});
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u) << run.out;
    // The exact string fixes the key order as file, page, error, and the failing page is
    // identified by its number.
    EXPECT_EQ(lines[0], "{\"file\":\"" + tiff + "\",\"page\":1,\"error\":\"Bitmap image is not valid\"}");
    // Page 2 still gets the sample's full results, so a bad page does not end the file.
    EXPECT_EQ(Results(json::parse(lines[1])), Results(Analyse({Sample}).at(0)));
    EXPECT_EQ(run.err, "linefinder-cli: " + tiff + " (page 1): Bitmap image is not valid\n");
}

TEST_F(CliFormats, GreySkewedPagesGetTheScanAnalysisWithPolygons)
{
    for (const std::string name : {"grey.png", "grey.jpg"}) {
        const json page = Analyse({GreySkewedPage(name)}).at(0);
        EXPECT_EQ(page.at("method"), "scan") << name;
        EXPECT_EQ(page.at("ink"), "normalised-otsu") << name;
        // A 2-degree clockwise turn must be reported as a skew near -2. The JPEG's loss is allowed
        // for by the 0.3 tolerance.
        EXPECT_NEAR(page.at("skew").get<double>(), -2.0, 0.3) << name;
        // The sample's lines: a heading, three paragraphs and a grey note.
        EXPECT_GE(page.at("lines").size(), 12u) << name;
        for (const json& line : page.at("lines")) {
            ASSERT_EQ(line.at("polygon").size(), 4u) << line.dump();
            // Lines fall to the right: the top-right corner is lower than
            // the top-left one.
            EXPECT_GT(line.at("polygon")[1][1].get<int>(), line.at("polygon")[0][1].get<int>()) << line.dump();
        }
        // The default json type sorts its keys, so ordered_json is needed here to see the order in
        // which the CLI wrote them.
        const std::vector<std::string> keys = {"file", "method", "ink", "skew", "print_space", "regions", "lines"};
        std::vector<std::string> order;
        const auto ordered = nlohmann::ordered_json::parse(RunCli({dir / name}).out);
        for (const auto& item : ordered.items())
            order.push_back(item.key());
        EXPECT_EQ(order, keys) << name;
    }
}

TEST_F(CliFormats, AThresholdGivenAppliesToTheScanAnalysisToo)
{
    const std::string grey = GreySkewedPage("grey.png");
    const json tight = Analyse({grey}).at(0);
    // With threshold 0 the lines are the same as with no threshold, and 40 gives fewer, so the
    // option is applied in the scan analysis too.
    EXPECT_EQ(Analyse({"--threshold", "0", grey}).at(0).at("lines"), tight.at("lines"));
    EXPECT_LT(Analyse({"--threshold", "40", grey}).at(0).at("lines").size(), tight.at("lines").size());
}

} // namespace

namespace {

// The anonymous namespace reopens the same one as above, so the CliFormats fixture is still
// visible. The JPEG 2000 results must equal the BMP's exactly, so the conversion has to keep every
// pixel.
TEST_F(CliFormats, Jpeg2000GivesTheBmpResults)
{
    const json bmp = Results(Analyse({Sample}).at(0));
    for (const std::string name : {"page.jp2", "page.j2k"}) {
        const std::vector<json> pages = Analyse({Convert("-define jp2:rate=0", name)});
        ASSERT_EQ(pages.size(), 1u) << name;
        EXPECT_EQ(Results(pages[0]), bmp) << name;
    }
}

TEST_F(CliFormats, PdfPagesAreRenderedAtPdfDpiAndStateIt)
{
    // Two pages of 4 x 3 inches: three bars, then one.
    const std::string bars = "0 0 0 rg 18 180 200 12 re f 18 150 200 12 re f 18 120 200 12 re f";
    // Each page is 288 x 216 points, which is 4 x 3 inches at 72 points per inch. "re f" fills a
    // black rectangle, and PDF's y axis runs up from the bottom.
    const fixtures::Bytes pdf = fixtures::MakePdf({{288, 216, bars, 0}, {288, 216, "0 0 0 rg 18 180 200 12 re f", 0}});
    const std::string path = dir / "doc.pdf";
    fixtures::WriteFile(path, pdf);
    for (const int dpi : {100, 300}) {
        SCOPED_TRACE(dpi);
        const std::vector<json> pages = Analyse({"--pdf-dpi", std::to_string(dpi), "--whole-page", path});
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].at("page"), 1);
        EXPECT_EQ(pages[0].at("lines").size(), 3u);
        EXPECT_EQ(pages[1].at("lines").size(), 1u);
        // The first bar: 18 points in, 24 points from the top, 200 x 12.
        const json& line = pages[0].at("lines").at(0);
        // Worked at 300 DPI: left is 18 * 300 / 72 = 75 px. Right is 218 * 300 / 72 - 1 ≈ 907.3,
        // the last inked column. Top is 216 - 192 = 24 points, or 100 px.
        EXPECT_NEAR(line.at("left").get<double>(), 18.0 * dpi / 72, 1);
        EXPECT_NEAR(line.at("right").get<double>(), 218.0 * dpi / 72 - 1, 1);
        EXPECT_NEAR(line.at("top").get<double>(), 24.0 * dpi / 72, 1);
    }
    // A zero resolution is a usage error, exit 2, and the message names the option.
    const CliRun bad = RunCli({"--pdf-dpi", "0", path});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--pdf-dpi"), std::string::npos) << bad.err;
}

TEST_F(CliFormats, AScannedPdfPageIsItsImageAtItsOwnSizeAndResolution)
{
    // The sample page's greys as the one image of a page at 200 DPI.
    std::ifstream pgm(Convert("-colorspace gray", "page.pgm"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(pgm), {}};
    std::size_t header = 0;
    // The loop stops after four separators: magic, width, height and maxval. This assumes a header
    // with single separators and no comments, which the size check below confirms, since 640 * 480
    // pixel bytes must remain.
    for (int fields = 0; fields < 4 && header < bytes.size(); ++header)
        fields += bytes[header] == '\n' || bytes[header] == ' ';
    const int width = 640, height = 480;
    ASSERT_EQ(bytes.size() - header, std::size_t{width * height});
    // 640 px at 200 DPI is 640 * 72 / 200 = 230.4 points wide, and 480 px gives 172.8 points, so
    // the image fills the page exactly.
    const double w = width * 72.0 / 200, h = height * 72.0 / 200;
    const fixtures::Bytes pdf = fixtures::MakePdf(
        {{w, h, "q " + std::to_string(w) + " 0 0 " + std::to_string(h) + " 0 0 cm /Im Do Q", 0}}, {},
        {fixtures::PdfGreyImage(width, height, {}, bytes.substr(header))}, "<< /XObject << /Im 1000 0 R >> >>");
    const std::string path = dir / "scan.pdf";
    fixtures::WriteFile(path, pdf);

    // Results equal to the sample's despite `--pdf-dpi 72` show that the embedded image is used at
    // its own size. The hOCR must state 200 DPI.
    const std::vector<json> pages = Analyse({"--pdf-dpi", "72", "--hocr", dir / "hocr", path});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Results(pages[0]), Results(Analyse({Sample}).at(0)));
    // substr drops the leading "/" and ".pdf", because the hOCR path mirrors the input's path
    // under the hocr folder.
    std::ifstream hocr(dir / ("hocr/" + path.substr(1, path.size() - 5) + ".hocr"));
    const std::string text{std::istreambuf_iterator<char>(hocr), {}};
    EXPECT_NE(text.find("bbox 0 0 640 480; scan_res 200 200"), std::string::npos) << text.substr(0, 1200);
}

TEST_F(CliFormats, TheHocrOfAFileOfSeveralPagesIsOneDocument)
{
    // Three pages of three, one and two bars; the second is refused by a
    // name it would replace, so the document holds the first and third.
    const std::string bar = "0 0 0 rg 18 180 200 12 re f ";
    const std::string bars2 = bar + "0 0 0 rg 18 150 200 12 re f";
    const std::string bars3 = bars2 + " 0 0 0 rg 18 120 200 12 re f";
    const fixtures::Bytes pdf = fixtures::MakePdf({{288, 216, bars3, 0}, {288, 216, bar, 0}, {288, 216, bars2, 0}});
    const std::string path = dir / "doc.pdf";
    fixtures::WriteFile(path, pdf);
    const std::string out = dir / "out";
    // base is the PDF's path without ".pdf", placed under out, which is where the per-page
    // pictures and the document's hOCR go.
    const std::string base = out + path.substr(0, path.size() - 4);
    // A folder at page 2's picture name makes that page fail. Exit 1 and three output lines
    // follow, and page 2 is left out of the hOCR.
    std::filesystem::create_directories(base + "-2.png");
    const CliRun run = RunCli({"--pdf-dpi", "100", "--whole-page", "--hocr", out, "--annotate", out, path});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(run.OutLines().size(), 3u);
    // No per-page hOCR is written; the whole file gets one document named after it.
    EXPECT_FALSE(std::filesystem::exists(base + "-1.hocr"));
    std::ifstream in(base + ".hocr");
    const std::string hocr{std::istreambuf_iterator<char>(in), {}};
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Searching again from at + 1 would also count overlapping matches, which these markers
        // cannot produce.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(hocr, "class=\"ocr_page\""), 2u) << hocr.substr(0, 2000);
    EXPECT_NE(hocr.find("name=\"ocr-number-of-pages\" content=\"2\""), std::string::npos);
    // Page ids keep the source numbering, so the jump from page_1 to page_3 shows the refused
    // page. The line counts are taken between and after those ids.
    const std::size_t first = hocr.find("id=\"page_1\""), third = hocr.find("id=\"page_3\"");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    ASSERT_LT(first, third);
    EXPECT_EQ(count(hocr.substr(first, third - first), "class=\"ocr_line\""), 3u);
    EXPECT_EQ(count(hocr.substr(third), "class=\"ocr_line\""), 2u);
    // Page 2 is not in the document, so this passes only if page 3 carries ppageno 2, its place
    // counted from zero.
    EXPECT_NE(hocr.find("ppageno 2"), std::string::npos);
}

TEST_F(CliFormats, AMinusReadsOnePageFromStdinNamedStdin)
{
    std::ifstream in(Sample, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const CliRun run = RunCli({"--annotate", dir / "out", "-"}, bytes);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json page = json::parse(run.out);
    // The JSON keeps "-" as the file name, while the picture is named stdin.png.
    EXPECT_EQ(page.at("file"), "-");
    EXPECT_EQ(Results(page), Results(Analyse({Sample}).at(0)));
    EXPECT_TRUE(std::filesystem::exists(dir / "out/stdin.png"));

    // A multi-page file from stdin: its pages named stdin-<N>.
    const std::string tiff = dir / "pages.tif";
    ASSERT_EQ(std::system(("convert '" + Sample + "' '" + Sample + "' -compress lzw '" + tiff + "'").c_str()), 0);
    std::ifstream tin(tiff, std::ios::binary);
    const CliRun pages = RunCli({"--page-xml", dir / "xml", "-"}, std::string{std::istreambuf_iterator<char>(tin), {}});
    ASSERT_EQ(pages.exitCode, 0) << pages.err;
    EXPECT_EQ(pages.OutLines().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir / "xml/stdin-2.xml"));

    // Standard input holds one thing.
    EXPECT_EQ(RunCli({"-", "-"}, bytes).exitCode, 2);
    const CliRun both = RunCli({"--files-from", "-", "-"}, bytes);
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("standard input"), std::string::npos) << both.err;
}

} // namespace
