#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <sys/uio.h>

// Where a decoder reads a file from: front to back, in two steps, so that a
// pipe or a device reads as well as a regular file and nothing past what the
// headers describe is read.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The first `count` bytes of the file, or all of it where it is shorter.
    // Valid until the next call.
    virtual std::span<const std::uint8_t> Head(std::size_t count) = 0;

    // Bytes [offset, offset + count), or fewer where the file ends first;
    // nothing (nullopt) where it ends before `offset`. `offset` is at least
    // every count asked of Head. Called once, after Head; valid until the
    // source is used again.
    virtual std::optional<std::span<const std::uint8_t>> Data(std::size_t offset, std::size_t count) = 0;

    // The bytes from `offset` on, straight into `targets` in their order
    // until all are full or the file ends: how many came, or nothing
    // (nullopt) where the file ends before `offset`. The targets may be used
    // up as they fill. Called instead of Data, as it is. This one copies
    // what Data gives.
    virtual std::optional<std::size_t> Scatter(std::size_t offset, std::span<iovec> targets);
};

inline std::optional<std::size_t> ByteSource::Scatter(std::size_t offset, std::span<iovec> targets)
{
    std::size_t total = 0;
    for (const iovec& target : targets)
        total += target.iov_len;
    const auto data = Data(offset, total);
    if (!data)
        return std::nullopt;
    std::size_t at = 0;
    for (const iovec& target : targets) {
        const std::size_t n = std::min(target.iov_len, data->size() - at);
        std::copy_n(data->data() + at, n, static_cast<std::uint8_t*>(target.iov_base));
        at += n;
    }
    return at;
}

// A file already in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> file) : file_(file) {}

    std::span<const std::uint8_t> Head(std::size_t count) override
    {
        return file_.first(count < file_.size() ? count : file_.size());
    }

    std::optional<std::span<const std::uint8_t>> Data(std::size_t offset, std::size_t count) override
    {
        if (offset > file_.size())
            return std::nullopt;
        const auto rest = file_.subspan(offset);
        return rest.first(count < rest.size() ? count : rest.size());
    }

private:
    std::span<const std::uint8_t> file_;
};
