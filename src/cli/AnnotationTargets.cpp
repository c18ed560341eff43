#include "cli/AnnotationTargets.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace cli {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

bool Identify(const std::string& path, FileIdentity& identity)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

// Every page that exists, by device and inode, so that a picture's path is
// recognised as a page whatever names lead to it (links, "..", symlinks).
std::map<FileIdentity, std::size_t> IdentifyPages(const std::vector<std::string>& files)
{
    std::map<FileIdentity, std::size_t> pages;
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileIdentity identity;
        if (Identify(files[i], identity))
            pages.emplace(identity, i);
    }
    return pages;
}

} // namespace

std::string PicturePath(const std::string& page, const std::string& dir)
{
    std::filesystem::path relative;
    for (const std::filesystem::path& part : std::filesystem::path(page)) {
        if (part.empty() || part == "." || part == part.root_directory())
            continue;
        relative /= part == ".." ? std::filesystem::path("__") : part;
    }
    relative.replace_extension(".png");
    return (std::filesystem::path(dir) / relative).string();
}

std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir)
{
    const std::map<FileIdentity, std::size_t> pages = IdentifyPages(files);
    std::vector<AnnotationTarget> targets;
    targets.reserve(files.size());
    std::unordered_map<std::string, std::size_t> claimed; // path -> first page
    for (std::size_t i = 0; i < files.size(); ++i) {
        AnnotationTarget target{PicturePath(files[i], dir), {}};
        const auto [first, isNew] = claimed.emplace(target.path, i);
        FileIdentity identity;
        if (!isNew) {
            target.refusal = "Picture " + target.path + " is already that of " + files[first->second];
        } else if (Identify(target.path, identity)) {
            if (const auto page = pages.find(identity); page != pages.end())
                target.refusal = "Picture " + target.path + " would replace the page " + files[page->second];
        }
        targets.push_back(std::move(target));
    }
    return targets;
}

} // namespace cli
