#include "platform/bitmap/Bitmap.h"

#include "platform/bitmap/Canvas.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/FileSource.h"
#include "platform/graphics/ImageColours.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PageImages.h"

#include <new>
#include <string>

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

namespace {

// Leaves the image empty and its buffers for the next page.
void MakeEmpty(Image& image)
{
    image.width = 0;
    image.height = 0;
    image.stride = 0;
    image.bytes.clear();
    image.palette.clear();
    image.skipped.clear();
    image.xDpi = 0;
    image.yDpi = 0;
}

} // namespace

namespace {

// Enough of a file's start to tell its format.
constexpr std::size_t SniffBytes = 16;

} // namespace

template <typename Step>
void TBitmap::Guarded(const std::string& fileName, bool keepPages, Step step)
{
    if (!file_)
        file_ = std::make_unique<FileSource>();
    try {
        step();
        return;
    } catch (const Exception&) {
        Forget(keepPages);
        throw;
    } catch (const std::bad_alloc&) {
        Forget(keepPages);
        throw OutOfMemory("no room to read and decode " + fileName);
    } catch (const std::exception& e) {
        // Anything else the library throws is named for those who debug,
        // never shown as the user's text.
        Forget(keepPages);
        throw InvalidImage(e.what());
    }
}

void TBitmap::Forget(bool keepPages)
{
    file_->Close();
    if (!keepPages)
        pages_.reset();
    bmpPending_ = false;
    MakeEmpty(image_);
}

int TBitmap::OpenPages(const std::string& fileName)
{
    int count = 0;
    Guarded(fileName, false, [&] {
        pages_.reset();
        bmpPending_ = false;
        fileName_ = fileName;
        file_->Open(fileName);
        // A BMP goes to the BMP decoder, which streams it.
        const auto head = file_->Head(SniffBytes);
        const ImageFormat format = SniffImageFormat(head);
        if (format == ImageFormat::Unknown)
            throw InvalidImage(UnknownFormatReason(head));
        if (format == ImageFormat::Bmp) {
            bmpPending_ = true;
            count = 1;
            return;
        }
        const auto bytes = file_->All(static_cast<std::size_t>(MaxPageFileBytes));
        if (!bytes)
            throw PageFileTooLarge(fileName);
        file_->Close();
        pages_ = std::make_unique<PageImages>(*bytes, decodeOptions_);
        count = pages_->Count();
    });
    return count;
}

void TBitmap::LoadPage(int index)
{
    Guarded(fileName_, true, [&] {
        if (bmpPending_) {
            bmpPending_ = false;
            DecodeBmp(*file_, image_);
            file_->Close();
        } else if (pages_ && index >= 0 && index < pages_->Count()) {
            image_ = pages_->Decode(index);
        } else {
            throw InvalidImage("no page " + std::to_string(index + 1));
        }
    });
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    OpenPages(fileName);
    LoadPage(0);
}

void TBitmap::SetSize(int width, int height)
{
    image_.format = PixelFormat::Rgb32;
    image_.width = width > 0 && height > 0 ? width : 0;
    image_.height = image_.width > 0 ? height : 0;
    image_.stride = static_cast<std::size_t>(image_.width) * sizeof(Pixel);
    // A new surface is white: every byte of opaque white is 0xFF, so one
    // fill makes it (a resize would zero it first).
    static_assert(OpaquePixel(clWhite) == 0xFFFFFFFFu);
    image_.bytes.assign(image_.stride * static_cast<std::size_t>(image_.height), 0xFF);
    image_.palette.clear();
    image_.skipped.clear();
}

void TBitmap::Assign(Image image) { image_ = std::move(image); }

std::span<const std::uint8_t> TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= Height())
        throw Exception(ErrorKind::BadArgument, "Scan line index out of range",
                        "row " + std::to_string(row) + " of " + std::to_string(Height()));
    return image_.Row(row);
}

RasterView TBitmap::Surface()
{
    ConvertToRgb32(image_);
    return {reinterpret_cast<Pixel*>(image_.bytes.data()), image_.width, image_.height,
            image_.stride / sizeof(Pixel)};
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}
