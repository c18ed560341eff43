#include "linefinder/Pictures.h"

#include "Failures.h"
#include "crops/LineCrop.h"
#include "drawing/AnnotationPicture.h"
#include "platform/graphics/PublicImage.h"
#include "platform/graphics/encoders/ImageEncoders.h"

#include <cstring>

namespace linefinder {

namespace {

// What a thread keeps from picture to picture, so that a batch does not take
// page-sized buffers from the system and give them back for each page.
struct PictureWorkspace {
    Image page;
    drawing::AnnotationSurfaces surfaces;
    drawing::Picture picture;
    Image encoded; // the picture as the encoder takes it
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
        PictureWorkspace& workspace = ThisThreadsWorkspace();
        CopyInto(page, workspace.page);
        drawing::ComposeAnnotation(workspace.page, found, workspace.surfaces, workspace.picture);
        const drawing::Picture& picture = workspace.picture;
        Image& encoded = workspace.encoded;
        encoded.format = ::PixelFormat::Rgb32;
        encoded.width = picture.width;
        encoded.height = picture.height;
        encoded.stride = static_cast<std::size_t>(picture.width) * 4;
        encoded.palette.clear();
        encoded.skipped.clear();
        encoded.bytes.resize(picture.pixels.size() * 4);
        std::memcpy(encoded.bytes.data(), picture.pixels.data(), encoded.bytes.size());
        return EncodePngImage(encoded);
    });
}

std::vector<std::vector<std::uint8_t>> LineImageFiles(const ImageView& page, const PageLines& found,
                                                      ImageFileFormat format)
{
    return detail::Guarded([&] {
        Image& image = ThisThreadsWorkspace().page;
        CopyInto(page, image);
        std::vector<std::vector<std::uint8_t>> files;
        files.reserve(found.lines.size());
        for (const Line& line : found.lines) {
            const Image crop = crops::CropLine(image, line);
            files.push_back(format == ImageFileFormat::Tiff ? EncodeTiffImage(crop) : EncodePngImage(crop));
        }
        return files;
    });
}

} // namespace linefinder
