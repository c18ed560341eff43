/*
 * Loads a truth page from three files that share a stem: the grey page and the label image as
 * binary 8-bit PGM, and a text file of key and value pairs. ReadPgm parses the header and then
 * reads exactly width times height bytes. TruthPagesIn lists stems by their text files only, so a
 * listed stem's PGM files may still be missing; LoadTruthPage reports that when it reads them.
 */
#include "scan/support/TruthPage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scantest {

namespace {

std::vector<std::uint8_t> ReadPgm(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Consumes the single whitespace byte that ends the header, so the pixel data begins at the
    // next byte.
    in.get();
    if (!in || magic != "P5" || maxval != 255 || width <= 0 || height <= 0)
        throw std::runtime_error("not an 8-bit PGM: " + path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in)
        throw std::runtime_error("short PGM: " + path);
    return bytes;
}

} // namespace

TruthPage LoadTruthPage(const std::string& stem)
{
    TruthPage page;
    page.name = std::filesystem::path(stem).filename().string();
    page.grey = ReadPgm(stem + ".pgm", page.width, page.height);
    int w = 0, h = 0;
    page.labels = ReadPgm(stem + ".lab.pgm", w, h);
    if (w != page.width || h != page.height)
        throw std::runtime_error("labels do not fit the page: " + stem);
    std::ifstream meta(stem + ".txt");
    std::string key;
    while (meta >> key) {
        if (key == "class")
            meta >> page.degradation;
        else if (key == "skew")
            meta >> page.skew;
        else if (key == "lines")
            meta >> page.lines;
    }
    // A missing text file also leaves degradation empty, so this check reports that case as well.
    if (page.degradation.empty())
        throw std::runtime_error("no page description: " + stem);
    return page;
}

std::vector<std::string> TruthPagesIn(const std::string& folder)
{
    std::vector<std::string> stems;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (path.ends_with(".txt"))
            stems.push_back(path.substr(0, path.size() - 4));
    }
    // directory_iterator gives no set order; sorting makes the list the same on every run.
    std::sort(stems.begin(), stems.end());
    return stems;
}

} // namespace scantest
