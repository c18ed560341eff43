#include "linefinder/Pictures.h"

#include "Failures.h"
#include "crops/LineCrop.h"
#include "drawing/AnnotationPicture.h"
#include "platform/graphics/PublicImage.h"
#include "platform/graphics/encoders/ImageEncoders.h"

namespace linefinder {

namespace {

// What a thread keeps from picture to picture, so that a batch does not take
// page-sized buffers from the system and give them back for each page.
struct PictureWorkspace {
    drawing::AnnotationSurfaces surfaces;
    Image picture;
};

PictureWorkspace& ThisThreadsWorkspace()
{
    thread_local PictureWorkspace workspace;
    return workspace;
}

} // namespace

std::vector<std::uint8_t> AnnotationPng(const ImageView& page, const PageLines& found)
{
    return detail::Guarded([&] {
        CheckView(page);
        PictureWorkspace& workspace = ThisThreadsWorkspace();
        drawing::ComposeAnnotation(page, found, workspace.surfaces, workspace.picture);
        return EncodePngImage(workspace.picture);
    });
}

std::vector<std::vector<std::uint8_t>> LineImageFiles(const ImageView& page, const PageLines& found,
                                                      ImageFileFormat format)
{
    return detail::Guarded([&] {
        CheckView(page);
        std::vector<std::vector<std::uint8_t>> files;
        files.reserve(found.lines.size());
        for (const Line& line : found.lines) {
            const Image crop = crops::CropLine(page, line);
            files.push_back(format == ImageFileFormat::Tiff ? EncodeTiffImage(crop) : EncodePngImage(crop));
        }
        return files;
    });
}

} // namespace linefinder
