#include "linefinder/PageReader.h"

#include "Failures.h"
#include "LineFinding.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PublicImage.h"

namespace linefinder {

struct PageReader::State {
    TBitmap bitmap; // decodes each page into the buffers of the one before
    std::string path;
    detail::Workspace workspace;
};

PageReader::PageReader() : state_(std::make_unique<State>()) {}
PageReader::~PageReader() = default;

int PageReader::Open(const std::string& path)
{
    state_->path = path;
    return detail::Guarded([&] { return state_->bitmap.OpenPages(path); });
}

void PageReader::Read(int index)
{
    detail::Guarded([&] { state_->bitmap.LoadPage(index); });
}

ImageView PageReader::View() const
{
    return ViewOf(state_->bitmap.Decoded());
}

PageLines PageReader::FindLines(const Options& options)
{
    return detail::Guarded([&] {
        PageLines result = detail::FindIn(state_->bitmap.Decoded(), options, state_->workspace);
        result.fileName = state_->path;
        return result;
    });
}

} // namespace linefinder
