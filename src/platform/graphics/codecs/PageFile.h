#pragma once

#include "platform/graphics/Image.h"
#include "platform/graphics/codecs/PageImages.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class FileSource;

// The one reader of page files: every program and every library call that
// reads a page file goes through it, under the same limits. A file's format
// is told by its content; a BMP streams, reading only what its headers
// describe; every other format is read whole, at most MaxPageFileBytes, and
// its pages decoded one at a time (PageImages), each held to the file's
// pixel limit (DecodeOptions::maxFilePixels). Opening another file reuses
// the read buffer, and a page loaded into an image reuses its buffers, so
// that pages of one size allocate nothing page-sized after the first.
//
// Failures are Exceptions with the system's texts: "Cannot open file
// <name>" (the system's reason in Reason()), "Bitmap image is not valid",
// PageTooLargeMessage(), PageFileTooLargeMessage(), "Page is past its file's
// pixel limit" or "Not enough memory for the page"; anything else a codec
// throws becomes "Bitmap image is not valid" with its text as the reason.
class PageFile {
public:
    PageFile();
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // How the files opened from now on are read.
    void SetDecodeOptions(const DecodeOptions& options) { decodeOptions_ = options; }

    // Opens the named file (a pipe or a device as well) and returns its page
    // count. After a failure no file is open.
    int Open(const std::string& fileName);
    // Opens a file's bytes held by the caller, who keeps them while its
    // pages are loaded; `fileName` names it in failures.
    int Open(std::span<const std::uint8_t> bytes, const std::string& fileName);

    // Replaces `into` with page `index` (0-based) of the file opened: a BMP's
    // one page is decoded as it streams, once. After a failure `into` is
    // empty (its buffers kept) and the file's other pages still load.
    void Load(int index, Image& into);

private:
    template <typename Step>
    auto Guarded(bool keepPages, Image* loading, Step step) -> decltype(step());

    DecodeOptions decodeOptions_;
    std::unique_ptr<FileSource> file_;
    std::unique_ptr<PageImages> pages_; // of a file read whole, over file_'s buffer or the caller's bytes
    std::string fileName_;
    bool bmpPending_ = false; // a BMP opened by name, not yet decoded
};

// Leaves the image empty, keeping its buffers for the next page.
void MakeEmpty(Image& image);
