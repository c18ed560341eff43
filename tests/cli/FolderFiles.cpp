/*
 * Lists the files under a folder and reads whole files, so tests can compare what a run left
 * behind.
 */
#include "FolderFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overloads, a missing or unreadable folder ends the walk instead of
    // throwing, and keeps what was listed so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Symbolic links are listed even when they point to folders; the iterator does not descend
        // into them.
        if (!it->is_directory(error) || it->is_symlink(error))
            files.push_back(std::filesystem::relative(it->path(), folder).string());
    }
    // Sorting makes the list independent of the order in which the directory returns entries.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
