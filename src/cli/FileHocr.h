#pragma once

// --hocr of a file of several pages: one document, an ocr_page a page.

#include "cli/PageProcessor.h"
#include "linefinder/Lines.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The hOCR document of one file of several pages, at `path`. Each page's
// results (its lines, not its pixels) are kept as the page is done, in any
// order and from any thread, so memory grows with the file's lines only; the
// page that completes the file writes the document, its pages in page order
// (a page that failed has none; a file whose pages all failed writes none).
class FileHocr {
public:
    FileHocr(std::string path, int pages);

    // Keeps page `index`'s results (nullopt: the page failed); the last page
    // of the file to be kept writes the document, and throws Exception
    // ("Cannot write <path>: ...") where it cannot.
    void Keep(int index, std::optional<linefinder::PageLines> page, const PageSettings& settings);

private:
    std::string path_;
    std::mutex mutex_;
    std::vector<std::optional<linefinder::PageLines>> pages_;
    int remaining_;
};

} // namespace cli
