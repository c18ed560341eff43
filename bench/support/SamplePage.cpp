/*
 * Supplies the benchmarks' inputs: the bundled sample page's path, set at build time; whole-file
 * reads; and the sample page decoded once by the page-file reader and shared after that.
 */
#include "support/SamplePage.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/PageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {

const std::string& SamplePagePath()
{
    static const std::string path = LINEFINDER_SAMPLE_PAGE;
    return path;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    // The stream was opened at its end, so tellg gives the file's size. A failed tellg returns -1,
    // which is clamped to 0 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

const Image& SamplePage()
{
    // Decoding happens on the first call only. A load failure prints the path and message and
    // exits with 1, so any caller that gets a return value gets a loaded page.
    static const Image& page = []() -> const Image& {
        static Image image;
        try {
            PageFile file;
            file.Open(SamplePagePath());
            file.Load(0, image);
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s: %s\n", SamplePagePath().c_str(), e.Message().c_str());
            std::exit(1);
        }
        return image;
    }();
    return page;
}

} // namespace bench
