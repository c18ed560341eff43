#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string>

namespace cli {

// Writes output files so that each one is either complete under its name or
// absent: the bytes go to a temporary file beside it (a short hidden name of
// its own, ".lf<pid>-<n>.tmp", opened with O_EXCL, so that a name as long as
// the system allows still gets one), which is then renamed into place. A failed write leaves the
// name as it was. Used from several threads.
class OutputFiles {
public:
    // Unless `replace`, a name that exists is kept and the write fails.
    // Replacing swaps the name itself: a symbolic link or a FIFO there is
    // replaced, never written through. Missing folders are made. Throws
    // Exception with a message naming the path.
    void Write(const std::string& path, std::span<const std::uint8_t> bytes, bool replace);

    // Removes the temporary files being written and makes every later
    // Write fail without touching its name: for a batch that is stopping.
    void Abandon();

private:
    std::string Create(const std::string& path, int& fd);
    void Commit(const std::string& temporary, const std::string& path, bool replace);

    std::mutex mutex_;
    std::set<std::string> temporaries_;
    std::uint64_t counter_ = 0;
    bool abandoned_ = false;
};

// The refusal of an output whose name exists: "<path> already exists
// (--force overwrites it)".
std::string AlreadyExists(const std::string& path);

// Whether anything (a file, a link, even a dangling one) has that name.
bool NameExists(const std::string& path);

} // namespace cli
