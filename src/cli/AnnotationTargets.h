#pragma once

#include <string>
#include <vector>

namespace cli {

// Where the picture of one page goes, or why it may not be written:
// `refusal` is set when an earlier page of the batch has the same picture
// path, or when the picture's path is one of the pages.
struct AnnotationTarget {
    std::string path;
    std::string refusal;
};

// The picture's path under `dir` for a page: the page's path as given, with
// its folders kept, a leading "/" and "." parts dropped, each ".." made
// "__" (so that no picture lands outside `dir`), and the extension of its
// file name replaced by ".png". "scans/a/p1.bmp" gives "DIR/scans/a/p1.png",
// "/data/p1.bmp" gives "DIR/data/p1.png", "../p1.bmp" gives "DIR/__/p1.png".
std::string PicturePath(const std::string& page, const std::string& dir);

// The targets of every page, taken in input order, so that the first page to
// claim a path keeps it whatever the threads do.
std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir);

} // namespace cli
