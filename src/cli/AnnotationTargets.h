#pragma once

#include <string>
#include <vector>

namespace cli {

// Where the picture of one page goes: `path` in the annotation folder, or,
// when an earlier page of the batch already has that path, `clash` says so.
struct AnnotationTarget {
    std::string path;
    std::string clash;
};

// The picture of a page is named as the page's file, without its folder,
// with its extension replaced by ".png". Pages are taken in input order, so
// that the first page to claim a name keeps it whatever the threads do.
std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir);

} // namespace cli
