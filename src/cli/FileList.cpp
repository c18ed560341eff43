/*
 * Reads a list of file names from a file or stdin in 64 KiB chunks. Each chunk goes to a
 * ListReader, which splits lines, drops a final carriage return and skips empty lines. It rejects
 * a line holding NUL or longer than the path limit, counting lines so the error says where. A
 * guard closes the descriptor unless it is stdin.
 */
#include "cli/FileList.h"

#include "platform/core/Failures.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

// The longest name the system takes, without its terminating NUL.
constexpr std::size_t LongestName = PATH_MAX - 1;

class ListReader {
public:
    ListReader(const std::string& path, std::vector<std::string>& files) : path_(path), files_(files) {}

    void Take(const char* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                EndLine();
                continue;
            }
            if (c == '\0')
                Fail("holds a NUL byte");
            // A line may grow to one byte past the limit so that a trailing '\r' can still be
            // dropped in EndLine. With a PATH_MAX of 4096, 4095 name bytes plus '\r' fit; the next
            // byte fails here at once, before the rest of the line is buffered.
            if (line_.size() == LongestName + 1) // room for a carriage return to drop
                Fail("is longer than " + std::to_string(LongestName) + " bytes");
            line_.push_back(c);
        }
    }

    void EndLine()
    {
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        if (line_.size() > LongestName)
            Fail("is longer than " + std::to_string(LongestName) + " bytes");
        if (!line_.empty())
            files_.push_back(line_);
        line_.clear();
        ++number_;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Exception(ErrorKind::BadArgument, path_ + ", line " + std::to_string(number_) + ": " + what);
    }

    const std::string& path_;
    std::vector<std::string>& files_;
    std::string line_;
    // Starts at 1 and advances only in EndLine, so Fail always names the line being read.
    std::size_t number_ = 1;
};

[[noreturn]] void CannotRead(const std::string& path, int error)
{
    char text[256];
    throw CannotOpenFile(path, strerror_r(error, text, sizeof text));
}

} // namespace

void ReadFileList(const std::string& path, std::vector<std::string>& files)
{
    const bool fromStdin = path == "-";
    // Stdin is used as it is, and the owned flag below keeps it open afterwards.
    const int fd = fromStdin ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        CannotRead(path, errno);
    struct Closer {
        int fd;
        bool owned;
        ~Closer()
        {
            if (owned)
                close(fd);
        }
    } closer{fd, !fromStdin};

    ListReader reader(path, files);
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0)
            CannotRead(path, errno);
        reader.Take(buffer.data(), static_cast<std::size_t>(n));
    }
    // Ends a last line that has no newline; for empty input this only advances the count.
    reader.EndLine();
}

} // namespace cli
