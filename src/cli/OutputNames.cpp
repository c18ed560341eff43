/*
 * Gives each input page and each output a single identity so that outputs can be checked against
 * pages. InputPages records every page that stat can reach by device and inode, sorted so that
 * PageAt finds a path's page by binary search. RealName resolves the existing part of an output's
 * folder. OutputPath turns a page's path into an output name under a folder.
 */
#include "cli/OutputNames.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <tuple>

namespace cli {

namespace {

// stat follows symbolic links, so a link to a page identifies as the page itself; false where stat
// fails.
bool Identify(const std::string& path, dev_t& device, ino_t& inode)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

// The real path of `folder`'s longest part that exists, with the rest
// appended as written.
std::filesystem::path RealFolder(const std::filesystem::path& folder)
{
    std::filesystem::path existing = folder;
    std::filesystem::path rest;
    for (;;) {
        char real[PATH_MAX];
        // Walks upward until realpath succeeds. For "out/new/sub" where only "out" exists, rest
        // grows to "sub", then "new/sub", and the result is the real "out" joined with "new/sub".
        // An empty path stands for the current folder.
        if (realpath(existing.empty() ? "." : existing.c_str(), real))
            return (std::filesystem::path(real) / rest).lexically_normal();
        // Where even the root or the empty path cannot be resolved, the whole folder is made
        // absolute and normalised instead.
        if (existing.empty() || existing == existing.root_path())
            return std::filesystem::absolute(folder).lexically_normal();
        rest = rest.empty() ? existing.filename() : existing.filename() / rest;
        existing = existing.parent_path();
    }
}

} // namespace

InputPages::InputPages(const std::vector<std::string>& files) : files_(files)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A name stat cannot reach gets no entry, so PageAt never returns it.
        Entry entry{0, 0, i};
        if (Identify(files[i], entry.device, entry.inode))
            pages_.push_back(entry);
    }
    // The first page of an inode is the one named.
    std::stable_sort(pages_.begin(), pages_.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    pages_.shrink_to_fit();
}

const std::string* InputPages::PageAt(const std::string& path) const
{
    Entry wanted{0, 0, 0};
    if (!Identify(path, wanted.device, wanted.inode))
        return nullptr;
    // Uses the same order as the sort, so it finds the first entry of that inode, which the stable
    // sort keeps as the earliest file listed.
    const auto page = std::lower_bound(pages_.begin(), pages_.end(), wanted, [](const Entry& a, const Entry& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    if (page == pages_.end() || page->device != wanted.device || page->inode != wanted.inode)
        return nullptr;
    // Points into files_, a reference taken at construction, so the vector given must outlive this
    // object.
    return &files_[page->page];
}

std::string OutputPath(const std::string& page, const std::string& dir, const std::string& suffix)
{
    std::filesystem::path relative;
    for (const std::filesystem::path& part : std::filesystem::path(IsStdin(page) ? StdinOutputName : page)) {
        if (part.empty() || part == "." || part == part.root_directory())
            continue;
        // Turns ".." into "__", so the output stays under the folder.
        relative /= part == ".." ? std::filesystem::path("__") : part;
    }
    // Drops only the last extension: "p1.tar.gz" keeps "p1.tar" before the suffix.
    relative.replace_extension();
    return (std::filesystem::path(dir) / relative).string() + suffix;
}

std::string RealName(const std::string& path)
{
    const std::filesystem::path name(path);
    return (RealFolder(name.parent_path()) / name.filename()).string();
}

} // namespace cli
