/*
 * Collects a multi-page file's lines page by page under one mutex, and when the last page arrives,
 * passes the pages that have results to WriteFileHocr in page order, outside the lock.
 */
#include "cli/FileHocr.h"

#include "cli/OutputWriter.h"

#include <utility>

namespace cli {

FileHocr::FileHocr(std::string path, int pages)
    : path_(std::move(path)), pages_(static_cast<std::size_t>(pages)), remaining_(pages)
{
}

void FileHocr::Keep(int index, std::optional<linefinder::PageLines> page, const PageSettings& settings)
{
    std::vector<linefinder::FilePage> done;
    {
        const std::lock_guard lock(mutex_);
        if (page)
            page->rowCounts.clear(); // not written: only the lines are kept
        pages_[static_cast<std::size_t>(index)] = std::move(page);
        // Only the call that brings the count to zero goes on to write; every earlier call returns
        // with just its page stored.
        if (--remaining_ > 0)
            return;
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (pages_[i])
                done.push_back({static_cast<int>(i) + 1, &*pages_[i]});
    }
    if (!done.empty())
        WriteFileHocr(path_, done, settings);
}

} // namespace cli
