#pragma once

#include <istream>
#include <string>
#include <vector>

namespace cli {

// Appends the file names of a list, one per line, to `files`. Empty lines
// are skipped, and a carriage return ending a line (a list written on
// Windows) is not part of the name.
void ReadFileList(std::istream& in, std::vector<std::string>& files);

} // namespace cli
