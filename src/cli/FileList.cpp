#include "cli/FileList.h"

namespace cli {

void ReadFileList(std::istream& in, std::vector<std::string>& files)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            files.push_back(std::move(line));
    }
}

} // namespace cli
