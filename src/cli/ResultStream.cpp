#include "cli/ResultStream.h"

#include "cli/StopSignals.h"

#include <cerrno>
#include <unistd.h>

namespace cli {

int ResultStream::Write(std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (closed_)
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
        return n < 0 ? errno : EIO;
    }
    return 0;
}

void ResultStream::Close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
}

} // namespace cli
