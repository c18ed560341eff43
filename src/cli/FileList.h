#pragma once

#include <string>
#include <vector>

namespace cli {

// Appends the file names of the list at `path` ("-" for stdin), one per
// line, to `files`. Empty lines are skipped, and a carriage return ending a
// line (a list written on Windows) is not part of the name. Throws
// Exception: "Cannot open file <path>" (with the system's reason) when the
// list cannot be opened or read, and "<path>, line <n>: ..." for a line that
// cannot be a file name (one holding a NUL byte, or longer than the
// system's path limit). A bad line fails as soon as it is read, so that no
// list makes the program read without end.
void ReadFileList(const std::string& path, std::vector<std::string>& files);

} // namespace cli
