#include "cli/ResultStream.h"

#include "cli/StopSignals.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

bool IsRegularFile(int fd)
{
    struct stat info{};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// How long a stop waits for the line being written.
constexpr std::chrono::seconds LineWait{1};

} // namespace

ResultStream::ResultStream(int fd) : fd_(fd), regularFile_(IsRegularFile(fd)) {}

int ResultStream::Write(std::string_view text)
{
    std::lock_guard lock(mutex_);
    // The stop is known here from the handler on, not only once the
    // watcher has acted on it: no line begins after a stop signal.
    if (closed_ || StopSignals::Caught() != 0)
        return ECANCELED;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            if (written == 0 && StopSignals::Caught() != 0)
                return EINTR;
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        TakeBack(written);
        return error;
    }
    return 0;
}

void ResultStream::TakeBack(std::size_t written)
{
    if (!regularFile_ || written == 0)
        return;
    const off_t end = lseek(fd_, 0, SEEK_CUR);
    if (end < 0 || static_cast<std::size_t>(end) < written)
        return;
    const off_t start = end - static_cast<off_t>(written);
    if (ftruncate(fd_, start) == 0)
        lseek(fd_, start, SEEK_SET);
}

void ResultStream::Close()
{
    closed_ = true;
    if (mutex_.try_lock_for(LineWait))
        mutex_.unlock();
}

} // namespace cli
