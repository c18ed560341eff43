#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cli {

// The input pages by device and inode, so that an output path is
// recognised as a page whatever names lead to it (links, "..", symlinks).
// Read-only once made: used from several threads.
class InputPages {
public:
    explicit InputPages(const std::vector<std::string>& files);
    // The page that `path` names, or nullptr.
    const std::string* PageAt(const std::string& path) const;

private:
    struct Entry {
        dev_t device;
        ino_t inode;
        std::size_t page;
    };
    const std::vector<std::string>& files_;
    std::vector<Entry> pages_; // sorted by device and inode
};

// A page named "-" is read from standard input; its outputs are named as
// for a file called "stdin".
inline bool IsStdin(const std::string& page) { return page == "-"; }
inline const std::string StdinOutputName = "stdin";

// An output's path under `dir` for a page: the page's path as given, with
// its folders kept, a leading "/" and "." parts dropped, each ".." made
// "__" (so that nothing lands outside `dir`), and the extension of its file
// name replaced by `suffix`. "scans/a/p1.bmp" gives "DIR/scans/a/p1.png",
// "/data/p1.bmp" gives "DIR/data/p1.png", "../p1.bmp" gives "DIR/__/p1.png"
// (with ".png").
std::string OutputPath(const std::string& page, const std::string& dir, const std::string& suffix);

// The one spelling of the file `path` names, whatever links and ".." lead
// to its folder: the folder's real path as far as it exists, the rest of
// the folders normalised, then the file's own name (not followed, as an
// output replaces the name itself).
std::string RealName(const std::string& path);

} // namespace cli
