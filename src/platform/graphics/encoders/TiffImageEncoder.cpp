/*
 * Writes a Grey8 or Rgb32 image as an uncompressed one-strip TIFF through libtiff, entirely in
 * memory. The callbacks give libtiff read, write and seek access to a MemoryFile through
 * TIFFClientOpen. EncodeTiffImage sets the tags, writes strip 0 and closes the TIFF, which
 * completes the file's bytes before they are returned.
 */
#include "platform/graphics/encoders/ImageEncoders.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/encoders/PackedSamples.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A growing file in memory for libtiff, which writes, seeks back to patch
// offsets and writes again.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    // The position may lie past the end after a seek; a later write fills the gap.
    std::size_t at = 0;
};

MemoryFile& FileOf(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

tmsize_t Write(thandle_t handle, void* data, tmsize_t size)
{
    MemoryFile& f = FileOf(handle);
    const auto n = static_cast<std::size_t>(size);
    // A write past the end grows the vector, and any gap is zero-filled.
    if (f.bytes.size() < f.at + n)
        f.bytes.resize(f.at + n);
    std::memcpy(f.bytes.data() + f.at, data, n);
    f.at += n;
    return size;
}

tmsize_t Read(thandle_t handle, void* data, tmsize_t size)
{
    MemoryFile& f = FileOf(handle);
    // Reads are clamped at the end, so a position past it reads 0 bytes.
    const std::size_t n = std::min(static_cast<std::size_t>(size), f.bytes.size() - std::min(f.at, f.bytes.size()));
    std::memcpy(data, f.bytes.data() + f.at, n);
    f.at += n;
    return static_cast<tmsize_t>(n);
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile& f = FileOf(handle);
    // SEEK_SET, or any other whence, counts from 0.
    const std::size_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? f.bytes.size() : 0;
    f.at = base + static_cast<std::size_t>(offset);
    return static_cast<toff_t>(f.at);
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<toff_t>(FileOf(handle).bytes.size()); }
// Returning 0 refuses memory mapping, so libtiff reads through Read.
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}

void Quiet(const char*, const char*, va_list) {}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

} // namespace

std::vector<std::uint8_t> EncodeTiffImage(const Image& image)
{
    std::vector<std::uint8_t> samples = PackedSamples(image);
    const int perPixel = SamplesPerPixel(image);
    MemoryFile file;
    // These handlers are libtiff's process-wide ones, so its messages are silenced for every later
    // libtiff call too.
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    {
        const std::unique_ptr<TIFF, TiffCloser> tiff(
            TIFFClientOpen("line image", "w", &file, Read, Write, Seek, Close, Size, Map, Unmap));
        if (!tiff)
            throw CannotEncode("libtiff cannot open its output");
        TIFF* t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, perPixel);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, perPixel == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        // One strip holding every row makes the whole image strip 0.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(image.height));
        if (TIFFWriteEncodedStrip(t, 0, samples.data(), static_cast<tmsize_t>(samples.size())) < 0)
            throw CannotEncode("libtiff cannot write the strip");
    }
    return std::move(file.bytes);
}
