#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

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
};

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
