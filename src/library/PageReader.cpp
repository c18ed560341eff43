#include "linefinder/PageReader.h"

#include "Failures.h"
#include "LineFinding.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/PageFile.h"

#include <cstdio>
#include <string>
#include <utility>

namespace linefinder {

struct PageReader::State {
    PageFile file;
    Image page; // each page decoded into the buffers of the one before
    std::string path;
    int count = 0;  // pages of the file opened
    int loaded = -1; // the page in `page`, -1 for none
    detail::Workspace workspace;
    DecodeOptions decode; // how the files opened from now on are read
};

PageReader::PageReader() : state_(std::make_unique<State>()) {}

PageReader::PageReader(const ReadOptions& options) : PageReader() { SetOptions(options); }

void PageReader::SetOptions(const ReadOptions& options)
{
    state_->decode.pdfDpi = options.pdfDpi;
    state_->file.SetDecodeOptions(state_->decode);
}
PageReader::~PageReader() = default;

int PageReader::Open(const std::string& path)
{
    state_->path = path;
    state_->count = 0;
    state_->loaded = -1;
    state_->count = detail::Guarded([&] {
        try {
            return state_->file.Open(path);
        } catch (...) {
            MakeEmpty(state_->page);
            throw;
        }
    });
    return state_->count;
}

void PageReader::Read(int index)
{
    // A BMP is decoded as it streams in, once: the page read stays read.
    if (index >= 0 && index == state_->loaded)
        return;
    detail::Guarded([&] {
        if (index < 0 || index >= state_->count) {
            // (snprintf: std::to_string's inline tables would be exported.)
            char reason[96];
            std::snprintf(reason, sizeof reason, "no page at index %d: the file has %d (index 0 to %d)", index,
                          state_->count, state_->count - 1);
            throw InvalidImage(reason);
        }
        state_->loaded = -1;
        state_->file.Load(index, state_->page);
        state_->loaded = index;
    });
}

void PageReader::SetFilePixelLimit(std::int64_t pixels)
{
    state_->decode.maxFilePixels = pixels;
    state_->file.SetDecodeOptions(state_->decode);
}

ImageView PageReader::View() const
{
    return state_->page;
}

Image PageReader::TakePage()
{
    if (state_->loaded < 0)
        throw Error(ErrorKind::BadArgument, "No page has been read");
    state_->loaded = -1;
    Image page = std::move(state_->page);
    MakeEmpty(state_->page);
    return page;
}

PageLines PageReader::FindLines(const Options& options)
{
    return detail::Guarded([&] {
        if (state_->loaded < 0)
            throw Error(ErrorKind::BadArgument, "No page has been read");
        return detail::FindInPage(state_->page, state_->path, state_->count > 1 ? state_->loaded + 1 : 0, options,
                                  state_->workspace);
    });
}

} // namespace linefinder
