/*
 * Makes a fresh folder under /tmp and removes it with everything in it at the end.
 */
#include "TempDir.h"

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

TempDir::TempDir()
{
    char name[] = "/tmp/linefinder-cli-pages-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("mkdtemp failed");
    path_ = name;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Owner permissions on the folder are restored first, so a folder whose permissions a test
    // took away can still be emptied; errors are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}
