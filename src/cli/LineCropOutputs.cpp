#include "cli/LineCropOutputs.h"

#include "crops/LineCrop.h"
#include "platform/core/Exception.h"
#include "platform/graphics/encoders/ImageEncoders.h"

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
    return pattern.substr(0, extension - PlaceholderLength) + number + pattern.substr(extension);
}

void WriteLineImages(const Image& page, const linefinder::PageLines& found, const std::string& pattern,
                     const LineImageSettings& settings, PictureFiles& files)
{
    for (std::size_t i = 0; i < found.lines.size(); ++i) {
        const std::string path = LineImagePath(pattern, i);
        if (const std::string* input = settings.pages ? settings.pages->PageAt(path) : nullptr)
            throw Exception(ErrorKind::CannotWrite, "Line image " + path + " would replace the page " + *input);
        if (!settings.replace && NameExists(path))
            throw Exception(ErrorKind::CannotWrite, path + " already exists (--force overwrites it)");
    }
    for (std::size_t i = 0; i < found.lines.size(); ++i) {
        const Image crop = crops::CropLine(page, found.lines[i]);
        files.Write(LineImagePath(pattern, i),
                    settings.format == CropFormat::Tiff ? EncodeTiffImage(crop) : EncodePngImage(crop),
                    settings.replace);
    }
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
