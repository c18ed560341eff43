/*
 * Names and writes a page's per-line crop images. The pattern's "NNN" before the extension becomes
 * the 1-based line number. Every name is checked before any image is cut, the images go through
 * OutputFiles, and with replace, older numbered images past the new count are removed.
 */
#include "cli/LineCropOutputs.h"

#include "linefinder/Pictures.h"
#include "platform/core/Exception.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::size_t PlaceholderLength = 3; // "NNN"

const char* Extension(CropFormat format)
{
    return format == CropFormat::Tiff ? ".tif" : ".png";
}

} // namespace

std::string LineImageSuffix(CropFormat format)
{
    return std::string("-NNN") + Extension(format);
}

std::string LineImagePath(const std::string& pattern, std::size_t index)
{
    const std::size_t extension = pattern.rfind('.');
    char number[24];
    std::snprintf(number, sizeof number, "%03zu", index + 1);
    // Takes the three characters before the last dot as the placeholder: "out/p-NNN.png" with
    // index 4 gives "out/p-005.png", and index 999 gives "out/p-1000.png".
    return pattern.substr(0, extension - PlaceholderLength) + number + pattern.substr(extension);
}

void WriteLineImages(const linefinder::ImageView& page, const linefinder::PageLines& found, const std::string& pattern,
                     const LineImageSettings& settings, OutputFiles& files)
{
    // All names are refused or accepted before LineImageFiles runs, so a refused set costs no
    // cutting and writes nothing.
    for (std::size_t i = 0; i < found.lines.size(); ++i) {
        const std::string path = LineImagePath(pattern, i);
        if (const std::string* input = settings.pages ? settings.pages->PageAt(path) : nullptr)
            throw Exception(ErrorKind::CannotWrite, "Line image " + path + " would replace the page " + *input);
        if (!settings.replace && NameExists(path))
            throw Exception(ErrorKind::CannotWrite, AlreadyExists(path));
    }
    const std::vector<std::vector<std::uint8_t>> images = linefinder::LineImageFiles(page, found, settings.format);
    for (std::size_t i = 0; i < images.size(); ++i)
        files.Write(LineImagePath(pattern, i), images[i], settings.replace);
    if (!settings.replace)
        return;
    // The batch claims the whole pattern for this page, so the images past
    // its lines are its own, from an earlier run.
    for (std::size_t i = found.lines.size();; ++i) {
        const std::string path = LineImagePath(pattern, i);
        if (!NameExists(path) || std::filesystem::is_directory(std::filesystem::symlink_status(path)) ||
            (settings.pages && settings.pages->PageAt(path)) || unlink(path.c_str()) != 0)
            return;
    }
}

} // namespace cli
