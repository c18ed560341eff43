#pragma once

#include "platform/graphics/codecs/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Reads a named file front to back with plain reads: a regular file, a pipe,
// a FIFO or a device alike, never seeking. The bytes go to a buffer that is
// kept from one file to the next, so that a loader reading many pages of one
// size allocates it once.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // Opens the file. Throws Exception("Cannot open file <name>") with the
    // system's reason ("No such file or directory", "Is a directory", ...);
    // a failure to read later throws the same.
    void Open(const std::string& name);
    // Closes the file; the buffer stays for the next one.
    void Close();

    std::span<const std::uint8_t> Head(std::size_t count) override;
    std::optional<std::span<const std::uint8_t>> Data(std::size_t offset, std::size_t count) override;
    // Reads from the file into the targets themselves, no copy between.
    std::optional<std::size_t> Scatter(std::size_t offset, std::span<iovec> targets) override;

    // The whole file, from its start, when it holds at most `limit` bytes;
    // nothing (nullopt) when it holds more. Called instead of Data, after
    // Head at most; valid until the source is used again.
    std::optional<std::span<const std::uint8_t>> All(std::size_t limit);

private:
    // Makes room for `size` bytes, keeping the first `keep`.
    void Reserve(std::size_t size, std::size_t keep);
    // Reads and drops the bytes up to `offset`; false where the file ends
    // first.
    bool SkipTo(std::size_t offset);
    // Reads into [at, at + count) of the buffer until it is full or the file
    // ends; returns how many bytes came.
    std::size_t ReadInto(std::size_t at, std::size_t count);
    // Reads into the targets in their order until all are full or the file
    // ends, using them up as they fill; returns how many bytes came.
    std::size_t Fill(std::span<iovec> targets);
    [[noreturn]] void Fail(int error) const;

    int fd_ = -1;
    std::string name_;
    bool regular_ = false;
    std::size_t fileSize_ = 0; // of a regular file
    std::size_t position_ = 0; // bytes read from the file so far
    std::size_t headSize_ = 0; // bytes of the file's head in the buffer
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
};
