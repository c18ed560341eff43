/*
 * Builds image files in memory for codec tests. It makes a deterministic sample raster, encodes it
 * as PNG, TIFF, JPEG and WebP through their libraries and as PNM by hand, inserts EXIF blocks into
 * JPEGs, and makes files whose header declares another size than their pixels. A Raster holds one
 * 16-bit sample per channel per pixel, row by row. PackRow turns a raster row into the bit or byte
 * layout a format stores. TIFF is written through libtiff client callbacks onto a growable byte
 * buffer. The Declaring functions encode a small valid file, then patch its header.
 */
#include "CodecFixtures.h"

#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

// Each sample is a mix of x, y and channel multiplied by 2654435761, then shifted and reduced
// modulo 2^bits, so it always fits `bits`. For example, bits 1 gives only 0 and 1, and (0, 0, 0)
// is 0 at any depth. `bits` must be at most 16 for the sample to fit.
Raster Pattern(int width, int height, int channels, int bits)
{
    Raster r{width, height, channels, bits, {}};
    const std::uint32_t levels = 1u << bits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::uint32_t v = static_cast<std::uint32_t>(x * 7 + y * 13 + c * 5 + x * y * 3) * 2654435761u;
                r.samples.push_back(static_cast<std::uint16_t>((v >> 8) % levels));
            }
    return r;
}

namespace {

// libpng errors become exceptions, which leave png_write_png for the catch in EncodePng; warnings
// are dropped.
void OnPngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }
void OnPngWarning(png_structp, png_const_charp) {}
void OnPngWrite(png_structp png, png_bytep data, png_size_t size)
{
    // The output vector set with png_set_write_fn arrives as the I/O pointer, and each block
    // libpng writes is appended to it.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void OnPngFlush(png_structp) {}

// Packs samples MSB first (bits < 8), as bytes (8) or big-endian pairs (16,
// PNG) / native pairs (16, TIFF).
Bytes PackRow(const Raster& r, int y, int channels, int firstChannel, int step, bool bigEndian16)
{
    // `acc` collects samples narrower than a byte, and `filled` counts its bits; both start at
    // zero for each row, so every row starts on a byte.
    Bytes row;
    unsigned acc = 0;
    int filled = 0;
    for (int x = 0; x < r.width; ++x)
        for (int c = firstChannel; c < firstChannel + channels; c += step) {
            const std::uint16_t v = r.At(x, y, c);
            if (r.bits == 16) {
                std::uint8_t pair[2];
                if (bigEndian16) {
                    pair[0] = static_cast<std::uint8_t>(v >> 8);
                    pair[1] = static_cast<std::uint8_t>(v);
                } else {
                    std::memcpy(pair, &v, 2);
                }
                row.insert(row.end(), pair, pair + 2);
            } else if (r.bits == 8) {
                row.push_back(static_cast<std::uint8_t>(v));
            } else {
                // Samples are shifted in from the right. With 2 bits, 3, 0, 1, 2 make 11 00 01 10
                // = 0xC6. `filled` reaches 8 exactly only when `bits` divides 8.
                acc = acc << r.bits | v;
                filled += r.bits;
                if (filled == 8) {
                    row.push_back(static_cast<std::uint8_t>(acc));
                    acc = 0;
                    filled = 0;
                }
            }
        }
    // A row that ends inside a byte is left-aligned and padded with zeros. At 1 bit, samples 1, 0,
    // 1 give 101 shifted left by 5 = 0xA0.
    if (filled > 0)
        row.push_back(static_cast<std::uint8_t>(acc << (8 - filled)));
    return row;
}

} // namespace

// Sets the header from the raster and options, adds the optional palette, transparency and density
// chunks, packs every row with 16-bit samples big-endian, and writes through the memory callback.
// The structures are destroyed on both the success and the exception path.
Bytes EncodePng(const Raster& raster, const PngOptions& options)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png_create_info_struct(png);
    try {
        png_set_write_fn(png, &out, OnPngWrite, OnPngFlush);
        // Rows are packed with raster.channels samples a pixel, so the channel count must match
        // options.colourType.
        png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height),
                     raster.bits, options.colourType,
                     options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colours;
        // Each 0xRRGGBB palette value is split into its three bytes.
        for (const std::uint32_t c : options.palette)
            colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
        if (!colours.empty())
            png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (!options.alphas.empty())
            png_set_tRNS(png, info, options.alphas.data(), static_cast<int>(options.alphas.size()), nullptr);
        // A negative transparentGrey means no grey transparency key.
        if (options.transparentGrey >= 0) {
            png_color_16 grey{};
            grey.gray = static_cast<png_uint_16>(options.transparentGrey);
            png_set_tRNS(png, info, nullptr, 0, &grey);
        }
        // yPerMetre is written only when xPerMetre is positive.
        if (options.xPerMetre > 0)
            png_set_pHYs(png, info, options.xPerMetre, options.yPerMetre, PNG_RESOLUTION_METER);
        // The rows stay alive in `rows` until png_write_png has used the pointers into them, which
        // are taken only after every row is packed.
        std::vector<Bytes> rows;
        std::vector<png_bytep> pointers;
        for (int y = 0; y < raster.height; ++y)
            rows.push_back(PackRow(raster, y, raster.channels, 0, 1, true));
        for (auto& row : rows)
            pointers.push_back(row.data());
        png_set_rows(png, info, pointers.data());
        // The identity transform writes the packed bytes unchanged.
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// The whole file is held in memory with a current offset, which every callback reads and moves.
struct TiffBuffer {
    Bytes bytes;
    toff_t offset = 0;
};

tmsize_t OnTiffRead(thandle_t h, void* out, tmsize_t size)
{
    auto* b = static_cast<TiffBuffer*>(h);
    // Reads are clamped to what lies after the offset, so a read at or past the end returns 0.
    // With 10 bytes, offset 8 and size 4, 2 bytes are copied.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), b->bytes.size() - std::min<std::size_t>(b->offset, b->bytes.size()));
    std::memcpy(out, b->bytes.data() + b->offset, n);
    b->offset += n;
    return static_cast<tmsize_t>(n);
}
tmsize_t OnTiffWrite(thandle_t h, void* data, tmsize_t size)
{
    auto* b = static_cast<TiffBuffer*>(h);
    // A write past the end grows the buffer; the value-initialised bytes fill any gap left by an
    // earlier seek.
    if (b->offset + static_cast<std::size_t>(size) > b->bytes.size())
        b->bytes.resize(b->offset + static_cast<std::size_t>(size));
    std::memcpy(b->bytes.data() + b->offset, data, static_cast<std::size_t>(size));
    b->offset += static_cast<toff_t>(size);
    return size;
}
toff_t OnTiffSeek(thandle_t h, toff_t offset, int whence)
{
    auto* b = static_cast<TiffBuffer*>(h);
    // SEEK_SET measures from 0, SEEK_CUR from the current offset and SEEK_END from the buffer's
    // size.
    b->offset = (whence == SEEK_CUR ? b->offset : whence == SEEK_END ? b->bytes.size() : 0) + offset;
    return b->offset;
}
int OnTiffClose(thandle_t) { return 0; }
toff_t OnTiffSize(thandle_t h) { return static_cast<TiffBuffer*>(h)->bytes.size(); }
// Returning 0 declines memory mapping, so libtiff goes through the read callback.
int OnTiffMap(thandle_t, void**, toff_t*) { return 0; }
void OnTiffUnmap(thandle_t, void*, toff_t) {}

void Check(int ok, const char* what)
{
    // The libtiff calls checked here return 1 on success, so any other value throws with `what`
    // naming the step.
    if (ok != 1)
        throw std::runtime_error(std::string("TIFF fixture: ") + what);
}

// Sets the page's tags, writes its pixels as tiles or strips, then ends the page with
// TIFFWriteDirectory, so each call adds one directory.
void WriteTiffPage(TIFF* tiff, const TiffPage& page)
{
    const Raster& r = page.raster;
    Check(TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(r.width)), "width");
    Check(TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(r.height)), "height");
    Check(TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(r.bits)), "bits");
    Check(TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(r.channels)), "samples");
    Check(TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<std::uint16_t>(page.photometric)), "photometric");
    Check(TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<std::uint16_t>(page.compression)), "compression");
    if (page.xResolution > 0) {
        Check(TIFFSetField(tiff, TIFFTAG_XRESOLUTION, page.xResolution), "x resolution");
        Check(TIFFSetField(tiff, TIFFTAG_YRESOLUTION, page.yResolution), "y resolution");
        Check(TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, static_cast<std::uint16_t>(page.resolutionUnit)), "unit");
    }
    Check(TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                       static_cast<std::uint16_t>(page.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG)),
          "planes");
    if (page.lsbFirst)
        Check(TIFFSetField(tiff, TIFFTAG_FILLORDER, static_cast<std::uint16_t>(FILLORDER_LSB2MSB)), "fill order");
    // One extra sample, marked as unassociated alpha, is counted in r.channels.
    if (page.alpha) {
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        Check(TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<std::uint16_t>(1), extra), "alpha");
    }
    if (!page.map.empty()) {
        // The colour map is three consecutive arrays of 2^bits entries (red, green, blue), so
        // page.map needs 3 * 2^bits values, 48 at 4 bits.
        const std::size_t n = std::size_t{1} << r.bits;
        std::vector<std::uint16_t> map = page.map;
        Check(TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n), "map");
    }
    if (page.group3TwoDimensional)
        Check(TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, static_cast<std::uint32_t>(GROUP3OPT_2DENCODING)), "2-D");
    if (page.compression == COMPRESSION_JPEG)
        Check(TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100), "quality");
    // With separate planes, each channel is its own plane holding one sample per pixel; otherwise
    // a single plane interleaves every channel. RGB separate thus gives 3 planes of 1 sample each.
    const int planes = page.separatePlanes ? r.channels : 1;
    const int perPlane = page.separatePlanes ? 1 : r.channels;
    if (page.tiled) {
        // Tiles are 16 x 16. Where they reach past the image's right or bottom edge, they are
        // padded with zero samples.
        constexpr int Tile = 16;
        Check(TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<std::uint32_t>(Tile)), "tile width");
        Check(TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<std::uint32_t>(Tile)), "tile length");
        for (int plane = 0; plane < planes; ++plane)
            for (int ty = 0; ty < r.height; ty += Tile)
                for (int tx = 0; tx < r.width; tx += Tile) {
                    // A tile of whole rows of samples, cut out of padded rows.
                    Raster tile{Tile, Tile, r.channels, r.bits, {}};
                    tile.samples.assign(static_cast<std::size_t>(Tile * Tile * r.channels), 0);
                    for (int y = 0; y < Tile && ty + y < r.height; ++y)
                        for (int x = 0; x < Tile && tx + x < r.width; ++x)
                            for (int c = 0; c < r.channels; ++c)
                                tile.samples[static_cast<std::size_t>((y * Tile + x) * r.channels + c)] = r.At(tx + x, ty + y, c);
                    Bytes data;
                    for (int y = 0; y < Tile; ++y) {
                        // Each tile row is packed from channel `plane` onward, with `perPlane`
                        // channels: one channel for separate planes, all channels from 0
                        // otherwise.
                        const Bytes row = PackRow(tile, y, perPlane, plane, 1, false);
                        data.insert(data.end(), row.begin(), row.end());
                    }
                    // TIFFComputeTile turns the tile's top-left pixel and plane into the tile's
                    // index.
                    const ttile_t index = TIFFComputeTile(tiff, static_cast<std::uint32_t>(tx), static_cast<std::uint32_t>(ty), 0,
                                                          static_cast<std::uint16_t>(plane));
                    if (TIFFWriteEncodedTile(tiff, index, data.data(), static_cast<tmsize_t>(data.size())) < 0)
                        throw std::runtime_error("TIFF fixture: tile");
                }
    } else {
        Check(TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(page.rowsPerStrip)), "rows per strip");
        // Rows are written plane by plane, top to bottom within each plane, each packed from the
        // whole raster.
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < r.height; ++y) {
                Bytes row = PackRow(r, y, perPlane, plane, 1, false);
                Check(TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), static_cast<std::uint16_t>(plane)),
                      "row");
            }
    }
    Check(TIFFWriteDirectory(tiff), "directory");
}

} // namespace

Bytes EncodeTiff(const std::vector<TiffPage>& pages, bool bigEndian)
{
    TiffBuffer buffer;
    // Mode "wb" writes a big-endian file and "wl" a little-endian one, through the callbacks on
    // `buffer`.
    TIFF* tiff = TIFFClientOpen("fixture", bigEndian ? "wb" : "wl", &buffer, OnTiffRead, OnTiffWrite, OnTiffSeek,
                                OnTiffClose, OnTiffSize, OnTiffMap, OnTiffUnmap);
    if (tiff == nullptr)
        throw std::runtime_error("TIFF fixture: open");
    try {
        for (const TiffPage& page : pages)
            WriteTiffPage(tiff, page);
    } catch (...) {
        TIFFClose(tiff);
        throw;
    }
    // The bytes are returned after TIFFClose, which flushes what libtiff still holds.
    TIFFClose(tiff);
    return buffer.bytes;
}

Bytes EncodeJpeg(const Raster& raster, int quality)
{
    tjhandle handle = tjInitCompress();
    // Samples are narrowed to bytes, so the raster must have 8-bit samples.
    Bytes pixels(raster.samples.begin(), raster.samples.end());
    // 1 channel is grey, 3 are RGB, and any other count is taken as CMYK. Colour is not
    // subsampled; pitch 0 lets the library use width times pixel size.
    const int format = raster.channels == 1 ? TJPF_GRAY : raster.channels == 3 ? TJPF_RGB : TJPF_CMYK;
    const int subsampling = raster.channels == 1 ? TJSAMP_GRAY : TJSAMP_444;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, pixels.data(), raster.width, 0, raster.height, format, &jpeg, &size,
                                   subsampling, quality, TJFLAG_ACCURATEDCT);
    Bytes out;
    if (failed == 0)
        out.assign(jpeg, jpeg + size);
    // The compressed buffer and handle are freed before a failure is thrown.
    tjFree(jpeg);
    tjDestroy(handle);
    if (failed != 0)
        throw std::runtime_error("JPEG fixture");
    return out;
}

// Builds a TIFF-structured EXIF block with one directory of single-value entries, and inserts it
// as an APP1 segment right after the JPEG's start marker.
Bytes WithExif(const Bytes& jpeg, const std::vector<ExifEntry>& entries, bool bigEndian)
{
    const auto u16 = [bigEndian](Bytes& b, unsigned v) {
        if (bigEndian) {
            b.push_back(static_cast<std::uint8_t>(v >> 8));
            b.push_back(static_cast<std::uint8_t>(v));
        } else {
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    };
    const auto u32 = [&](Bytes& b, unsigned v) {
        if (bigEndian) {
            u16(b, v >> 16);
            u16(b, v & 0xFFFF);
        } else {
            u16(b, v & 0xFFFF);
            u16(b, v >> 16);
        }
    };
    constexpr unsigned ShortType = 3, RationalType = 5;
    Bytes tiff;
    // Two copies of 'I' or 'M' mark the byte order, followed by 42 and the directory's offset, 8.
    tiff.insert(tiff.end(), 2, bigEndian ? 'M' : 'I');
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, static_cast<unsigned>(entries.size()));
    // Rationals follow the directory and its next-directory offset.
    unsigned outside = 8 + 2 + 12 * static_cast<unsigned>(entries.size()) + 4;
    Bytes rationals;
    for (const ExifEntry& e : entries) {
        u16(tiff, e.tag);
        u16(tiff, e.type);
        u32(tiff, 1);
        if (e.type == RationalType) {
            u32(tiff, outside);
            u32(rationals, e.value);
            u32(rationals, e.denominator);
            outside += 8;
        } else if (e.type == ShortType) {
            // A SHORT value takes the first two bytes of the four-byte value field, and the rest
            // is zero.
            u16(tiff, e.value);
            u16(tiff, 0);
        } else {
            u32(tiff, e.value);
        }
    }
    // A next-directory offset of 0 leaves this directory the only one.
    u32(tiff, 0);
    tiff.insert(tiff.end(), rationals.begin(), rationals.end());
    // The explicit length keeps both zero bytes, which construction from a C string would stop at.
    const std::string exif("Exif\0\0", 6);
    // The segment length counts its own two bytes, the Exif header and the TIFF data, but not the
    // FF E1 marker.
    const std::size_t length = 2 + exif.size() + tiff.size();
    if (jpeg.size() < 2)
        throw std::runtime_error("JPEG fixture: no SOI");
    // The first two JPEG bytes are kept in front, the segment follows, then the rest of the JPEG
    // from byte 2.
    Bytes out = {jpeg[0], jpeg[1]};
    out.reserve(jpeg.size() + 4 + length);
    for (const unsigned b : {0xFFu, 0xE1u, static_cast<unsigned>(length >> 8), static_cast<unsigned>(length & 0xFF)})
        out.push_back(static_cast<std::uint8_t>(b));
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), tiff.begin(), tiff.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// Both entries are SHORTs: the resolution unit with value 2, then the orientation as its 16-bit
// value.
Bytes WithExifOrientation(const Bytes& jpeg, int orientation, bool bigEndian)
{
    // A resolution unit first, then the orientation.
    return WithExif(jpeg, {{0x0128, 3, 2, 0}, {0x0112, 3, static_cast<std::uint32_t>(orientation), 0}}, bigEndian);
}

Bytes EncodeWebp(const Raster& raster, bool lossless)
{
    // Samples are narrowed to bytes. Four channels are encoded as RGBA and any other count as RGB;
    // lossy encoding uses quality 90.
    Bytes pixels(raster.samples.begin(), raster.samples.end());
    const int stride = raster.width * raster.channels;
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (raster.channels == 4)
        size = lossless ? WebPEncodeLosslessRGBA(pixels.data(), raster.width, raster.height, stride, &data)
                        : WebPEncodeRGBA(pixels.data(), raster.width, raster.height, stride, 90, &data);
    else
        size = lossless ? WebPEncodeLosslessRGB(pixels.data(), raster.width, raster.height, stride, &data)
                        : WebPEncodeRGB(pixels.data(), raster.width, raster.height, stride, 90, &data);
    Bytes out(data, data + size);
    WebPFree(data);
    // The encoder reports failure with size 0; the output is freed before the throw.
    if (size == 0)
        throw std::runtime_error("WebP fixture");
    return out;
}

// Writes the PNM header: "P" and the kind, a comment line, width and height, then the maxval
// except for the bilevel kinds 1 and 4. The pixel rows follow in that kind's layout.
Bytes EncodePnm(const Raster& raster, int kind, int maxval)
{
    std::string text(1, 'P');
    text += std::to_string(kind);
    text += "\n# fixture\n";
    text += std::to_string(raster.width);
    text += ' ';
    text += std::to_string(raster.height);
    text += '\n';
    const bool bilevel = kind == 1 || kind == 4;
    if (!bilevel)
        text += std::to_string(maxval) + "\n";
    Bytes out(text.begin(), text.end());
    for (int y = 0; y < raster.height; ++y) {
        if (kind == 4) {
            // For P4, a 1-bit copy has 0 samples turned into 1 and every other sample into 0, then
            // one row is packed MSB first.
            Raster bits = raster;
            bits.bits = 1;
            for (auto& s : bits.samples)
                s = s == 0 ? 1 : 0; // PBM: 1 is black
            const Bytes row = PackRow(bits, y, 1, 0, 1, true);
            out.insert(out.end(), row.begin(), row.end());
            continue;
        }
        for (int x = 0; x < raster.width; ++x)
            for (int c = 0; c < raster.channels; ++c) {
                const std::uint16_t v = raster.At(x, y, c);
                if (kind == 1) {
                    out.push_back(v == 0 ? '1' : '0');
                } else if (kind <= 3) {
                    // Plain-text samples are followed by a newline in every fourth column (x = 3,
                    // 7, …) and by a space otherwise.
                    const std::string s = std::to_string(v) + (x % 4 == 3 ? "\n" : " ");
                    out.insert(out.end(), s.begin(), s.end());
                } else if (maxval < 256) {
                    out.push_back(static_cast<std::uint8_t>(v));
                } else {
                    out.push_back(static_cast<std::uint8_t>(v >> 8));
                    out.push_back(static_cast<std::uint8_t>(v));
                }
            }
        // Each P1 row ends with a newline.
        if (kind == 1)
            out.push_back('\n');
    }
    return out;
}

Bytes ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty result.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fixtures

#include <zlib.h>

namespace fixtures {

namespace {

// Overwrites four bytes at `at` with `v`, most significant byte first.
void PutBig32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Overwrites `bytes` bytes at `at` with `v`, least significant byte first.
void PutLittle(Bytes& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Little(const Bytes& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    // Reads from the highest byte down, so bytes 0x34, 0x12 give 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

} // namespace

// Encodes a 5 x 3 grey PNG, then rewrites the IHDR width and height and recomputes that chunk's
// CRC. The header then declares a size that the 5 x 3 pixel data does not match.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes png = EncodePng(Pattern(5, 3, 1, 8), PngType(PNG_COLOR_TYPE_GRAY));
    // The 8-byte signature, the 4-byte length and the 4-byte type "IHDR" put the width at 16 and
    // the height at 20.
    PutBig32(png, 16, width);
    PutBig32(png, 20, height);
    // The chunk's CRC covers its type and data: bytes 12 .. 28.
    PutBig32(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

Bytes TiffDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes tiff = EncodeTiff({MakeTiffPage(Pattern(5, 3, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE)});
    // Reads the first directory's offset from header bytes 4 to 7, then walks its 12-byte entries
    // (tag, type, count, value) for the width and height tags.
    const std::size_t ifd = Little(tiff, 4, 4);
    for (std::size_t e = 0; e < Little(tiff, ifd, 2); ++e) {
        const std::size_t entry = ifd + 2 + e * 12;
        const std::uint32_t tag = Little(tiff, entry, 2);
        if (tag != TIFFTAG_IMAGEWIDTH && tag != TIFFTAG_IMAGELENGTH)
            continue;
        // The type is set to LONG so that values above 65535 fit in the four-byte value field.
        PutLittle(tiff, entry + 2, 4, 2); // LONG
        PutLittle(tiff, entry + 8, tag == TIFFTAG_IMAGEWIDTH ? width : height, 4);
    }
    return tiff;
}

// Encodes an 8 x 8 grey JPEG, then rewrites the height and width in its first SOF0 segment; it
// throws when no SOF0 marker is found.
Bytes JpegDeclaring(std::uint16_t width, std::uint16_t height)
{
    Bytes jpeg = EncodeJpeg(Pattern(8, 8, 1, 8));
    // The bound keeps bytes up to at + 8 inside the file; the search starts after the two-byte
    // start marker.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) { // SOF0: length, precision, height, width
            // After the marker, two length bytes and one precision byte put the height at +5 and
            // the width at +7, big-endian.
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    throw std::runtime_error("JPEG fixture: no SOF0");
}

// Writes a little-endian TIFF by hand: an 8-byte header, one strip of 255 bytes, then one 10-entry
// directory per page. Every page's strip offset points to that same strip at byte 8.
Bytes SharedStripTiff(const std::vector<std::array<std::uint32_t, 2>>& sides, std::uint32_t bits,
                      std::uint32_t sampleFormat)
{
    const std::uint32_t strip = 8;
    // Rows are rounded up to whole bytes: width 5 at 1 bit gives 1 byte a row, so 3 bytes at
    // height 3.
    const auto bytesOf = [&](std::uint32_t width, std::uint32_t height) { return (width * bits + 7) / 8 * height; };
    // The strip is as long as the first page needs, but at most 65536 bytes; each page's byte
    // count is the smaller of its own need and this length.
    const std::uint32_t stripBytes = std::min<std::uint32_t>(bytesOf(sides.front()[0], sides.front()[1]), 1u << 16);
    Bytes file(strip + stripBytes, 255);
    file[0] = file[1] = 'I';
    PutLittle(file, 2, 42, 2);
    // The first directory starts at the file's current end, right after the strip.
    PutLittle(file, 4, static_cast<std::uint32_t>(file.size()), 4);
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (std::size_t p = 0; p < sides.size(); ++p) {
        const auto [width, height] = sides[p];
        // Standard TIFF tags: 256 width, 257 length, 258 bits, 259 compression 1, 262 photometric
        // 1, 273 strip offset, 277 samples 1, 278 rows per strip, 279 strip bytes, 339 sample
        // format. Type 3 is SHORT and type 4 is LONG, each with count 1.
        const std::uint32_t entries[][3] = {{256, 4, width},  {257, 4, height}, {258, 3, bits},
                                            {259, 3, 1},      {262, 3, 1},      {273, 4, strip},
                                            {277, 3, 1},      {278, 4, height}, {279, 4, std::min(bytesOf(width, height), stripBytes)},
                                            {339, 3, sampleFormat}};
        put(10, 2);
        for (const auto& e : entries) {
            put(e[0], 2);
            put(e[1], 2);
            put(1, 4);
            // Each value is written as four little-endian bytes, so a SHORT lands in the field's
            // first two bytes as the format requires.
            put(e[2], 4);
        }
        // The count and 10 entries take 122 bytes. Once they are written, size + 4 points just
        // past this offset field, where the next page's directory is appended; the last page
        // writes 0.
        put(p + 1 < sides.size() ? static_cast<std::uint32_t>(file.size()) + 4 : 0, 4);
    }
    return file;
}

} // namespace fixtures
