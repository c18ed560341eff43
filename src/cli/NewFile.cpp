#include "cli/NewFile.h"

#include "platform/core/Exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void Fail(const std::string& path, int error)
{
    if (error == EEXIST)
        throw Exception(path + " already exists (--force overwrites it)");
    // Pages are written from several threads: strerror_r, not strerror.
    char text[256];
    throw Exception("Cannot write " + path + ": " + strerror_r(error, text, sizeof text));
}

} // namespace

void WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes, bool overwrite)
{
    // O_EXCL makes "does it exist" and "create it" one step, so that two
    // runs writing into the same folder cannot overwrite each other either.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0)
        Fail(path, errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            close(fd);
            unlink(path.c_str());
            Fail(path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(path.c_str());
        Fail(path, error);
    }
}

} // namespace cli
