#pragma once

#include "linefinder/Export.h"
#include "linefinder/Image.h"
#include "linefinder/Lines.h"
#include "linefinder/Page.h"

#include <cstdint>
#include <memory>
#include <string>

namespace linefinder {

// Reads the pages of image files one at a time into buffers it keeps, and
// finds their lines where they lie: a batch over many files allocates no
// page-sized memory once its buffers are large enough, and copies no
// pixels. One reader serves one thread at a time.
//
//   linefinder::PageReader reader;
//   for (int i = 0, n = reader.Open("scan.tif"); i < n; ++i) {
//       reader.Read(i);
//       const linefinder::PageLines found = reader.FindLines();
//       ...
//   }
class LINEFINDER_API PageReader {
public:
    PageReader();
    explicit PageReader(const ReadOptions& options);
    ~PageReader();
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // How the files opened from now on are read.
    void SetOptions(const ReadOptions& options);

    // Opens an image file of any format ReadPages reads (a pipe as well) and
    // returns its page count. Throws Error. A file is read whole up to
    // 1 GiB; of a multi-page file at most 10,000 pages are read (a longer
    // one counts one page more, which fails saying so).
    int Open(const std::string& path);

    // The most pixels the pages of one file may hold together, for the
    // files opened after: pages are read in order while they fit, a page
    // past it fails (Read throws), the ones before it are read. The default
    // is 4,294,967,296 (16 pages of the largest size, 2^28 pixels).
    void SetFilePixelLimit(std::int64_t pixels);

    // Decodes page `index` (0-based) of the file opened, replacing the page
    // read before (reading the page read again does nothing). Throws Error,
    // also for an index past the file's pages.
    void Read(int index);

    // The page read, as decoded: valid until the next Open, Read or
    // TakePage.
    ImageView View() const;

    // The page read, handed over as decoded (its pixels moved, not copied),
    // for a program that keeps it after the reader moves on or closes. The
    // reader then holds no page: reading it again decodes it again, except a
    // BMP's page, which is decoded once as it streams (open the file again).
    // Throws Error when no page is held.
    Image TakePage();

    // The lines of the page read, as FindLines(Page) finds them; their facts
    // name the path opened and, in a file of several pages, the page's
    // number (its index + 1). Throws Error.
    PageLines FindLines(const Options& options = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace linefinder
