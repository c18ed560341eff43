#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace cli {

// Where one output file of a page goes (a picture, a layout file, the
// pattern of its line images), or why it may not be written: `refusal` is
// set when an earlier page of the batch claims the same path, or when the
// path is one of the pages.
struct AnnotationTarget {
    std::string path;
    std::string refusal;
};

// One kind of output file: the folder it goes under, what replaces the
// page's extension in its name, and how a refusal names it ("Picture").
struct OutputFolder {
    std::string dir;
    std::string suffix;
    std::string label;
};

// The input pages by device and inode, so that an output path is
// recognised as a page whatever names lead to it (links, "..", symlinks).
// Read-only once made: used from several threads.
class InputPages {
public:
    explicit InputPages(const std::vector<std::string>& files);
    // The page that `path` names, or nullptr.
    const std::string* PageAt(const std::string& path) const;

private:
    const std::vector<std::string>& files_;
    std::map<std::pair<dev_t, ino_t>, std::size_t> pages_;
};

// A page named "-" is read from standard input; its outputs are named as
// for a file called "stdin".
inline bool IsStdin(const std::string& page) { return page == "-"; }
inline const std::string StdinOutputName = "stdin";

// An output's path under `dir` for a page: the page's path as given, with
// its folders kept, a leading "/" and "." parts dropped, each ".." made
// "__" (so that nothing lands outside `dir`), and the extension of its file
// name replaced by `suffix`.
std::string OutputPath(const std::string& page, const std::string& dir, const std::string& suffix);

// The picture's path: OutputPath with ".png". "scans/a/p1.bmp" gives
// "DIR/scans/a/p1.png", "/data/p1.bmp" gives "DIR/data/p1.png", "../p1.bmp"
// gives "DIR/__/p1.png".
std::string PicturePath(const std::string& page, const std::string& dir);

// The targets of every page for every folder ([page][folder]), taken in
// input order and then folder order, so that the first to claim a path
// keeps it whatever the threads do, across kinds too.
std::vector<std::vector<AnnotationTarget>> PlanOutputs(const std::vector<std::string>& files,
                                                       const std::vector<OutputFolder>& folders,
                                                       const InputPages& pages);

// The pictures' targets alone.
std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir);

} // namespace cli
