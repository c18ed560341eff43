/*
 * Maps page paths to output paths under a folder and decides which outputs may be written.
 * InputPages records each readable page by device and inode; PlanOutputs walks pages then folders,
 * and refuses a path that was claimed earlier in that walk or that names an existing page.
 */
#include "cli/AnnotationTargets.h"

#include <filesystem>
#include <sys/stat.h>
#include <unordered_map>

namespace cli {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

bool Identify(const std::string& path, FileIdentity& identity)
{
    struct stat info{};
    // On failure it returns false and leaves `identity` unchanged.
    if (stat(path.c_str(), &info) != 0)
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

} // namespace

InputPages::InputPages(const std::vector<std::string>& files) : files_(files)
{
    // Pages that stat cannot reach, such as "-" or a missing file, are not registered; when two
    // names lead to one file, emplace keeps the first index.
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileIdentity identity;
        if (Identify(files[i], identity))
            pages_.emplace(identity, i);
    }
}

const std::string* InputPages::PageAt(const std::string& path) const
{
    FileIdentity identity;
    if (!Identify(path, identity))
        return nullptr;
    const auto page = pages_.find(identity);
    return page == pages_.end() ? nullptr : &files_[page->second];
}

std::string OutputPath(const std::string& page, const std::string& dir, const std::string& suffix)
{
    std::filesystem::path relative;
    // For "/data/./p1.bmp" the parts are "/", "data", ".", "p1.bmp"; skipping the root and "."
    // gives "data/p1.bmp".
    for (const std::filesystem::path& part : std::filesystem::path(IsStdin(page) ? StdinOutputName : page)) {
        if (part.empty() || part == "." || part == part.root_directory())
            continue;
        relative /= part == ".." ? std::filesystem::path("__") : part;
    }
    // Only the last extension goes ("p1.tar.gz" gives "p1.tar") before `suffix` is appended as
    // text.
    relative.replace_extension();
    return (std::filesystem::path(dir) / relative).string() + suffix;
}

std::string PicturePath(const std::string& page, const std::string& dir)
{
    return OutputPath(page, dir, ".png");
}

std::vector<std::vector<AnnotationTarget>> PlanOutputs(const std::vector<std::string>& files,
                                                       const std::vector<OutputFolder>& folders,
                                                       const InputPages& pages)
{
    std::vector<std::vector<AnnotationTarget>> targets(files.size());
    std::unordered_map<std::string, std::size_t> claimed; // path -> first page
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets[i].reserve(folders.size());
        for (const OutputFolder& folder : folders) {
            AnnotationTarget target{OutputPath(files[i], folder.dir, folder.suffix), {}};
            // A path seen before fails to insert and yields its first claimant: "a/p1.bmp" and
            // "a/p1.tif" both give "DIR/a/p1.png", so the second is refused.
            const auto [first, isNew] = claimed.emplace(target.path, i);
            if (!isNew) {
                target.refusal = folder.label + " " + target.path + " is already that of " + files[first->second];
            } else if (const std::string* page = pages.PageAt(target.path)) {
                target.refusal = folder.label + " " + target.path + " would replace the page " + *page;
            }
            targets[i].push_back(std::move(target));
        }
    }
    return targets;
}

std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir)
{
    std::vector<AnnotationTarget> pictures;
    pictures.reserve(files.size());
    // With a single folder, each page's list holds exactly one target.
    for (auto& page : PlanOutputs(files, {{dir, ".png", "Picture"}}, InputPages(files)))
        pictures.push_back(std::move(page.front()));
    return pictures;
}

} // namespace cli
