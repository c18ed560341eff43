#pragma once

#include <string>
#include <vector>

// The names of everything under `folder` that is not a folder, relative to
// it and sorted; empty when it does not exist.
std::vector<std::string> FilesUnder(const std::string& folder);

// The whole content of a file, empty when it cannot be read.
std::string FileText(const std::string& path);
