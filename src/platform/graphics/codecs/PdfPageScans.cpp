#include "platform/graphics/codecs/PdfPageScans.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/CodecSupport.h"

#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Stream.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// One image's placement: the current transformation matrix, which maps the
// unit square onto the page in device space at 72 DPI (points, y down).
struct Placement {
    double m[6] = {};
    int width = 0, height = 0;
    bool plain = false;
};

// How an image's pixel (i, j) (column, row as stored) lands on the page as
// shown: upright (i across) or turned (i down), each axis forwards or back.
struct Orientation {
    bool turned = false;
    bool backAcross = false, backDown = false;
};

// An OutputDev that draws nothing: it sees each image the page draws, with
// the transformation in force, and leaves its data unread (poppler steps
// past an inline image's).
class ImageWatcher : public OutputDev {
public:
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return false; }
    bool interpretType3Chars() override { return false; }
    void startPage(int, GfxState* state, XRef*) override
    {
        pageWidth = state->getPageWidth();
        pageHeight = state->getPageHeight();
    }
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override
    {
        if (!Seen(state, width, height, maskColors == nullptr, str, colorMap))
            OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override
    {
        Seen(state, width, height, false, nullptr, nullptr);
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }
    void drawMaskedImage(GfxState* state, Object*, Stream*, int width, int height, GfxImageColorMap*, bool, Stream*,
                         int, int, bool, bool) override
    {
        Seen(state, width, height, false, nullptr, nullptr);
    }
    void drawSoftMaskedImage(GfxState* state, Object*, Stream*, int width, int height, GfxImageColorMap*, bool,
                             Stream*, int, int, GfxImageColorMap*, bool) override
    {
        Seen(state, width, height, false, nullptr, nullptr);
    }

    int images = 0;
    Placement first;
    double pageWidth = 0, pageHeight = 0;

protected:
    // Records the image; true where the device read its data itself.
    virtual bool Seen(const GfxState* state, int width, int height, bool plain, Stream*, GfxImageColorMap*)
    {
        if (images++ == 0) {
            std::copy_n(state->getCTM(), 6, first.m);
            first.width = width;
            first.height = height;
            first.plain = plain;
        }
        return false;
    }
};

// Reads the page's first image into an Rgb32 image as the page shows it.
class ImageTaker final : public ImageWatcher {
public:
    explicit ImageTaker(Orientation o) : orientation_(o) {}

    std::optional<Image> taken;
    bool tooLarge = false, outOfMemory = false;

private:
    bool Seen(const GfxState* state, int width, int height, bool plain, Stream* str,
              GfxImageColorMap* colours) override
    {
        const bool first = images == 0;
        ImageWatcher::Seen(state, width, height, plain, str, colours);
        if (!first || !plain || !str || !colours)
            return false;
        try {
            Take(width, height, str, colours);
        } catch (const Exception&) {
            tooLarge = true;
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        return true;
    }

    void Take(int width, int height, Stream* str, GfxImageColorMap* colours)
    {
        const Orientation& o = orientation_;
        Image out = AllocatePage(PixelFormat::Rgb32, o.turned ? height : width, o.turned ? width : height);
        std::fill(out.bytes.begin(), out.bytes.end(), std::uint8_t{0xFF});
        std::vector<unsigned int> rgb(static_cast<std::size_t>(width));
        ImageStream pixels(str, width, colours->getNumPixelComps(), colours->getBits());
        pixels.reset();
        for (int j = 0; j < height; ++j) {
            unsigned char* line = pixels.getLine();
            if (!line)
                break;
            if (colours->useRGBLine()) {
                colours->getRGBLine(line, rgb.data(), width);
            } else {
                for (int i = 0; i < width; ++i) {
                    GfxRGB c;
                    colours->getRGB(line + static_cast<std::size_t>(i) * colours->getNumPixelComps(), &c);
                    rgb[static_cast<std::size_t>(i)] = static_cast<unsigned int>(colToByte(c.r)) << 16 |
                                                       static_cast<unsigned int>(colToByte(c.g)) << 8 | colToByte(c.b);
                }
            }
            for (int i = 0; i < width; ++i) {
                int across = o.turned ? j : i, down = o.turned ? i : j;
                if (o.backAcross)
                    across = out.width - 1 - across;
                if (o.backDown)
                    down = out.height - 1 - down;
                // 0xAARRGGBB in native order, opaque.
                const std::uint32_t pixel = 0xFF000000u | rgb[static_cast<std::size_t>(i)];
                std::memcpy(out.Row(down).data() + 4 * static_cast<std::size_t>(across), &pixel, 4);
            }
        }
        pixels.close();
        taken = std::move(out);
    }

    Orientation orientation_;
};

bool NoAnnotations(Annot*, void*) { return false; }

// The share of the page [0, w] x [0, h] the image's unit square covers.
double Coverage(const Placement& p, double w, double h)
{
    const double xs[4] = {p.m[4], p.m[4] + p.m[0], p.m[4] + p.m[2], p.m[4] + p.m[0] + p.m[2]};
    const double ys[4] = {p.m[5], p.m[5] + p.m[1], p.m[5] + p.m[3], p.m[5] + p.m[1] + p.m[3]};
    const double x0 = std::max(0.0, *std::min_element(xs, xs + 4)), x1 = std::min(w, *std::max_element(xs, xs + 4));
    const double y0 = std::max(0.0, *std::min_element(ys, ys + 4)), y1 = std::min(h, *std::max_element(ys, ys + 4));
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) / (w * h) : 0;
}

// Upright or a quarter turned; anything else is not a scan's placement.
std::optional<Orientation> OrientationOf(const Placement& p)
{
    const double a = p.m[0], b = p.m[1], c = p.m[2], d = p.m[3];
    const double skew = 1e-3 * std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
    // Column i runs along (a, b); row j, stored top first, along (-c, -d).
    if (std::abs(b) <= skew && std::abs(c) <= skew && a != 0 && d != 0)
        return Orientation{false, a < 0, d > 0};
    if (std::abs(a) <= skew && std::abs(d) <= skew && b != 0 && c != 0)
        return Orientation{true, c > 0, b < 0};
    return std::nullopt;
}

// The image's pixels per inch across and down the page.
std::optional<PdfScan> OwnResolution(const Placement& p)
{
    const std::optional<Orientation> o = OrientationOf(p);
    if (!o)
        return std::nullopt;
    const double a = std::abs(p.m[0]), b = std::abs(p.m[1]), c = std::abs(p.m[2]), d = std::abs(p.m[3]);
    PdfScan s = o->turned ? PdfScan{72.0 * p.height / c, 72.0 * p.width / b, p.plain}
                          : PdfScan{72.0 * p.width / a, 72.0 * p.height / d, p.plain};
    if (!(s.xDpi >= MinScanDpi && s.yDpi >= MinScanDpi && std::isfinite(s.xDpi) && std::isfinite(s.yDpi)))
        return std::nullopt;
    return s;
}

} // namespace

struct PdfPageScans::State {
    std::unique_ptr<PDFDoc> document;

    // Runs the page's content through `device` as the renderer shows the
    // page: its crop box and /Rotate, at 72 DPI, without annotations.
    bool Show(int index, OutputDev& device)
    {
        if (!document || index < 0 || index >= document->getNumPages())
            return false;
        document->displayPage(&device, index + 1, 72, 72, 0, false, true, false, nullptr, nullptr, NoAnnotations,
                              nullptr);
        return true;
    }
};

PdfPageScans::PdfPageScans(std::span<const std::uint8_t> file) : state_(std::make_unique<State>())
{
    if (file.size() > static_cast<std::size_t>(INT_MAX))
        return;
    // The document owns the stream; the stream reads the caller's bytes.
    auto* stream = new MemStream(reinterpret_cast<const char*>(file.data()), 0, static_cast<Goffset>(file.size()),
                                 Object(objNull));
    state_->document = std::make_unique<PDFDoc>(stream);
    if (!state_->document->isOk())
        state_->document.reset();
}

PdfPageScans::~PdfPageScans() = default;

std::optional<PdfScan> PdfPageScans::Of(int index)
{
    ImageWatcher watcher;
    if (!state_->Show(index, watcher) || watcher.images != 1 || !(watcher.pageWidth > 0 && watcher.pageHeight > 0))
        return std::nullopt;
    if (Coverage(watcher.first, watcher.pageWidth, watcher.pageHeight) < MinScanCoverage)
        return std::nullopt;
    return OwnResolution(watcher.first);
}

std::optional<Image> PdfPageScans::Extract(int index)
{
    // The orientation comes from a first look, the pixels from a second.
    ImageWatcher watcher;
    if (!state_->Show(index, watcher) || watcher.images != 1 || !watcher.first.plain)
        return std::nullopt;
    const std::optional<Orientation> orientation = OrientationOf(watcher.first);
    if (!orientation)
        return std::nullopt;
    ImageTaker taker(*orientation);
    state_->Show(index, taker);
    if (taker.outOfMemory)
        throw std::bad_alloc();
    if (taker.tooLarge)
        CheckPageSize(std::int64_t{watcher.first.width}, std::int64_t{watcher.first.height});
    return std::move(taker.taken);
}
