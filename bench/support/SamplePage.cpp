#include "support/SamplePage.h"

#include <fstream>
#include "platform/core/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

const std::string& SamplePagePath()
{
    static const std::string path = LINEFINDER_SAMPLE_PAGE;
    return path;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

const TBitmap& SamplePage()
{
    static const TBitmap& page = [] () -> const TBitmap& {
        static TBitmap bitmap;
        try {
            bitmap.LoadFromFile(SamplePagePath());
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s: %s\n", SamplePagePath().c_str(), e.Message().c_str());
            std::exit(1);
        }
        return bitmap;
    }();
    return page;
}

} // namespace bench
