#include "platform/graphics/codecs/PdfPages.h"

#include "platform/core/Exception.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/Resolution.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/PdfPageScans.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace {

// poppler reports through one process-wide function: each thread keeps the
// first message since it last asked, and nothing reaches stderr.
thread_local std::string firstMessage;

void OnMessage(const std::string& message, void*)
{
    if (firstMessage.empty())
        firstMessage = message;
}

void RouteMessages()
{
    static const bool routed = (poppler::set_debug_error_function(OnMessage, nullptr), true);
    (void)routed;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::string reason = "PDF: " + what;
    if (!firstMessage.empty())
        reason += " (" + firstMessage + ")";
    firstMessage.clear();
    ThrowInvalidImage(std::move(reason));
}

// A side of `points` (1/72 inch) at `dpi`, in whole pixels.
std::int64_t Pixels(double points, double dpi)
{
    const double pixels = std::ceil(points * dpi / 72.0 - 1e-6);
    return pixels >= 0 && pixels < 1e12 ? static_cast<std::int64_t>(pixels) : -1;
}

bool AllGrey(const Image& page)
{
    for (std::size_t i = 0; i < page.bytes.size(); i += 4) {
        const std::uint8_t b = page.bytes[i], g = page.bytes[i + 1], r = page.bytes[i + 2];
        if (r != g || g != b)
            return false;
    }
    return true;
}

Image Narrowed(const Image& rgb)
{
    Image grey = AllocatePage(PixelFormat::Grey8, rgb.width, rgb.height);
    for (std::size_t i = 0; i < grey.bytes.size(); ++i)
        grey.bytes[i] = rgb.bytes[4 * i];
    return grey;
}

} // namespace

// An opaque Rgb32 page as Grey8 where every pixel is grey, with its
// resolution.
Image Finished(Image&& page, double xDpi, double yDpi)
{
    Image result = AllGrey(page) ? Narrowed(page) : std::move(page);
    SetResolution(result, xDpi, yDpi);
    return result;
}

// A scan's resolution as the page states it: within a hundredth of a whole
// number of dots per inch, that number (a media box written to two decimals).
double Stated(double dpi)
{
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) < 0.01 ? whole : dpi;
}

struct PdfPages::State {
    std::unique_ptr<poppler::document> document;
    // After the document, which sets up the poppler core it reads through.
    std::unique_ptr<PdfPageScans> scans;
    double dpi = 300;
    int count = 0;
};

PdfPages::PdfPages(std::span<const std::uint8_t> file, double dpi) : state_(std::make_unique<State>())
{
    RouteMessages();
    firstMessage.clear();
    if (!(dpi >= 1 && dpi <= 10000))
        ThrowInvalidImage("PDF: resolution " + std::to_string(dpi) + " outside 1 to 10000 dots per inch");
    if (file.size() > static_cast<std::size_t>(INT_MAX))
        ThrowInvalidImage("PDF: file past 2 GiB");
    state_->dpi = dpi;
    state_->document.reset(poppler::document::load_from_raw_data(reinterpret_cast<const char*>(file.data()),
                                                                  static_cast<int>(file.size())));
    if (!state_->document)
        Fail("not readable");
    if (state_->document->is_locked())
        Fail("locked by a password");
    state_->count = state_->document->pages();
    if (state_->count < 1)
        Fail("no pages");
    if (state_->count > MaxPdfPages)
        ThrowInvalidImage("PDF: more than " + std::to_string(MaxPdfPages) + " pages");
    state_->scans = std::make_unique<PdfPageScans>(file);
    firstMessage.clear();
}

PdfPages::~PdfPages() = default;

int PdfPages::Count() const { return state_->count; }

Image PdfPages::Decode(int index)
{
    if (index < 0 || index >= state_->count)
        ThrowInvalidImage("PDF: no page " + std::to_string(index + 1));
    firstMessage.clear();
    const std::unique_ptr<poppler::page> page(state_->document->create_page(index));
    if (!page)
        Fail("page " + std::to_string(index + 1) + " not readable");
    // The crop box as shown: a page turned a quarter swaps its sides.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    const poppler::page::orientation_enum turn = page->orientation();
    const bool swaps = turn == poppler::page::landscape || turn == poppler::page::seascape;
    // A scanned page at its image's own resolution, taken as stored where
    // it is drawn plainly; any other page rendered at the one asked.
    const std::optional<PdfScan> scan = state_->scans->Of(index);
    if (scan && scan->plain) {
        std::optional<Image> image = state_->scans->Extract(index);
        firstMessage.clear();
        if (image)
            return Finished(std::move(*image), Stated(scan->xDpi), Stated(scan->yDpi));
    }
    firstMessage.clear();
    const double xDpi = scan ? scan->xDpi : state_->dpi;
    const double yDpi = scan ? scan->yDpi : state_->dpi;
    const std::int64_t width = Pixels(swaps ? box.height() : box.width(), xDpi);
    const std::int64_t height = Pixels(swaps ? box.width() : box.height(), yDpi);
    try {
        CheckPageSize(width, height);
    } catch (const Exception& e) {
        throw Exception(e.Kind(), e.Message(), "PDF page " + std::to_string(index + 1) + " of " + std::to_string(box.width()) +
                                         " x " + std::to_string(box.height()) + " points at " + std::to_string(xDpi) +
                                         " x " + std::to_string(yDpi) + " DPI: " + e.Reason());
    }

    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    renderer.set_paper_color(0xFFFFFFFFu);
    const poppler::image rendered = renderer.render_page(page.get(), xDpi, yDpi);
    if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32)
        Fail("page " + std::to_string(index + 1) + " not renderable");
    Image out = AllocatePage(PixelFormat::Rgb32, rendered.width(), rendered.height());
    const std::size_t rowBytes = out.stride;
    if (static_cast<std::size_t>(rendered.bytes_per_row()) < rowBytes)
        Fail("page " + std::to_string(index + 1) + " rendered with short rows");
    for (int y = 0; y < out.height; ++y) {
        // 0xAARRGGBB in native order, opaque on the white paper.
        std::memcpy(out.Row(y).data(), rendered.const_data() + static_cast<std::size_t>(y) * rendered.bytes_per_row(),
                    rowBytes);
    }
    CompositeOverWhite(out);
    firstMessage.clear();
    return Finished(std::move(out), scan ? Stated(xDpi) : xDpi, scan ? Stated(yDpi) : yDpi);
}
