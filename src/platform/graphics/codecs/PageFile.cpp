/*
 * Implements PageFile by telling a named file's format from its first 16 bytes. A BMP is left open
 * and streamed by the first Load. Any other format is read whole, up to MaxPageFileBytes, and
 * handed to PageImages, while caller-held bytes go to PageImages directly. Every public step runs
 * inside Guarded, which on failure closes the file, drops the pending BMP, discards the pages
 * except during Load, and empties the image being loaded. Load relies on a prior successful Open.
 */
#include "platform/graphics/codecs/PageFile.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/codecs/FileSource.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/ImageFormat.h"

#include <new>

namespace {

// Enough of a file's start to tell its format.
constexpr std::size_t SniffBytes = 16;

} // namespace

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

PageFile::PageFile() : file_(std::make_unique<FileSource>()) {}
PageFile::~PageFile() = default;

// Runs a step of reading, turning its failures into the system's texts and
// forgetting the file (but its pages, when `keepPages`) and the page being
// loaded after one.
template <typename Step>
auto PageFile::Guarded(bool keepPages, Image* loading, Step step) -> decltype(step())
{
    // Runs on every failure path before rethrowing, so no half-opened file or partly decoded page
    // survives a throw.
    const auto forget = [&] {
        file_->Close();
        bmpPending_ = false;
        if (!keepPages)
            pages_.reset();
        if (loading != nullptr)
            MakeEmpty(*loading);
    };
    try {
        return step();
    } catch (const Exception&) {
        forget();
        throw;
    } catch (const std::bad_alloc&) {
        forget();
        // An allocation failure anywhere in reading or decoding becomes OutOfMemory naming the
        // file.
        throw OutOfMemory("no room to read and decode " + fileName_);
    } catch (const std::exception& e) {
        // Anything else a codec's library throws is named for those who
        // debug, never shown as the user's text.
        forget();
        throw InvalidImage(e.what());
    }
}

int PageFile::Open(const std::string& fileName)
{
    return Guarded(false, nullptr, [&] {
        // The previous file's pages are dropped first, so a failure later in this Open leaves
        // nothing of them loadable.
        pages_.reset();
        bmpPending_ = false;
        fileName_ = fileName;
        file_->Open(fileName);
        const auto head = file_->Head(SniffBytes);
        const ImageFormat format = SniffImageFormat(head);
        if (format == ImageFormat::Unknown)
            throw InvalidImage(UnknownFormatReason(head));
        if (format == ImageFormat::Bmp) {
            bmpPending_ = true;
            // A BMP counts as one page and is not read whole; Load decodes it from the open file.
            return 1;
        }
        // An empty result means the file holds more than MaxPageFileBytes.
        const auto bytes = file_->All(static_cast<std::size_t>(MaxPageFileBytes));
        if (!bytes)
            throw PageFileTooLarge(fileName);
        file_->Close();
        pages_ = std::make_unique<PageImages>(*bytes, decodeOptions_);
        return pages_->Count();
    });
}

int PageFile::Open(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    return Guarded(false, nullptr, [&] {
        pages_.reset();
        bmpPending_ = false;
        // Closes any file opened earlier by name, so its handle or pending BMP cannot be loaded in
        // place of these bytes.
        file_->Close();
        fileName_ = fileName;
        if (bytes.size() > static_cast<std::size_t>(MaxPageFileBytes))
            throw PageFileTooLarge(fileName);
        pages_ = std::make_unique<PageImages>(bytes, decodeOptions_);
        return pages_->Count();
    });
}

void PageFile::Load(int index, Image& into)
{
    Guarded(true, &into, [&] {
        // The flag is cleared before decoding, so a BMP decodes once: a second Load(0) finds no
        // pages and throws "no page 1".
        if (bmpPending_ && index == 0) {
            bmpPending_ = false;
            DecodeBmp(*file_, into);
            file_->Close();
        } else if (pages_ && index >= 0 && index < pages_->Count()) {
            into = pages_->Decode(index);
        } else {
            // The message counts pages from 1, e.g. index 2 reports "no page 3".
            throw InvalidImage("no page " + std::to_string(index + 1));
        }
    });
}
