#include "platform/graphics/codecs/FileSource.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stream of unknown length grows its buffer by this much at least.
constexpr std::size_t StreamChunk = std::size_t{64} << 10;

} // namespace

FileSource::~FileSource() { Close(); }

void FileSource::Fail(int error) const
{
    throw CannotOpenFile(name_, std::strerror(error));
}

void FileSource::Open(const std::string& name)
{
    Close();
    name_ = name;
    position_ = 0;
    headSize_ = 0;
    do
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        Fail(errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        Fail(errno);
    if (S_ISDIR(status.st_mode))
        Fail(EISDIR);
    regular_ = S_ISREG(status.st_mode);
    fileSize_ = regular_ ? static_cast<std::size_t>(status.st_size) : 0;
}

void FileSource::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void FileSource::Reserve(std::size_t size, std::size_t keep)
{
    if (size <= capacity_)
        return;
    const std::size_t grown = std::max(size, capacity_ + capacity_ / 2);
    auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(grown);
    if (keep > 0)
        std::memcpy(larger.get(), buffer_.get(), keep);
    buffer_ = std::move(larger);
    capacity_ = grown;
}

std::size_t FileSource::ReadInto(std::size_t at, std::size_t count)
{
    iovec target{buffer_.get() + at, count};
    return Fill({&target, 1});
}

std::size_t FileSource::Fill(std::span<iovec> targets)
{
    std::size_t first = 0; // the first target not yet full
    std::size_t got = 0;
    while (first < targets.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(targets.size() - first, IOV_MAX));
        const ssize_t n = ::readv(fd_, targets.data() + first, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(errno);
        if (n == 0)
            break;
        // Past the targets filled, into the one filled in part.
        auto left = static_cast<std::size_t>(n);
        got += left;
        while (first < targets.size() && left >= targets[first].iov_len)
            left -= targets[first++].iov_len;
        if (first < targets.size()) {
            targets[first].iov_base = static_cast<std::uint8_t*>(targets[first].iov_base) + left;
            targets[first].iov_len -= left;
        }
    }
    position_ += got;
    return got;
}

std::span<const std::uint8_t> FileSource::Head(std::size_t count)
{
    if (count > headSize_ && position_ == headSize_) {
        Reserve(count, headSize_);
        headSize_ += ReadInto(headSize_, count - headSize_);
    }
    return {buffer_.get(), std::min(count, headSize_)};
}

bool FileSource::SkipTo(std::size_t offset)
{
    if (regular_ && offset > fileSize_)
        return false;
    // Passes over the bytes between the head and the data, reading them
    // into the buffer's start and dropping them.
    Reserve(std::min(std::max(offset - std::min(offset, position_), std::size_t{1}), StreamChunk), 0);
    while (position_ < offset) {
        const std::size_t step = std::min(offset - position_, capacity_);
        if (ReadInto(0, step) < step)
            return false;
    }
    return true;
}

std::optional<std::size_t> FileSource::Scatter(std::size_t offset, std::span<iovec> targets)
{
    if (!SkipTo(offset))
        return std::nullopt;
    return Fill(targets);
}

std::optional<std::span<const std::uint8_t>> FileSource::Data(std::size_t offset, std::size_t count)
{
    if (!SkipTo(offset))
        return std::nullopt;
    // A regular file says how much it holds; a stream grows the buffer as
    // its bytes come, up to `count`.
    std::size_t size = 0;
    for (;;) {
        const std::size_t expected = regular_ ? std::min(count, fileSize_ - std::min(fileSize_, offset)) : 0;
        const std::size_t want = std::min(count, std::max({expected, size + StreamChunk, size + size / 2}));
        if (want <= size)
            break;
        Reserve(want, size);
        const std::size_t got = ReadInto(size, want - size);
        size += got;
        if (size < want)
            break;
    }
    return std::span<const std::uint8_t>(buffer_.get(), size);
}

std::optional<std::span<const std::uint8_t>> FileSource::All(std::size_t limit)
{
    if (regular_ && fileSize_ > limit)
        return std::nullopt;
    // A regular file is read at once; a stream in growing steps, one byte
    // past the limit telling a longer one.
    std::size_t want = regular_ ? fileSize_ + 1 : StreamChunk;
    for (;;) {
        const std::span<const std::uint8_t> got = Head(want);
        if (got.size() < want)
            return got;
        if (want > limit)
            return std::nullopt;
        want = std::min(limit + 1, want * 2);
    }
}
