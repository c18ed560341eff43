#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// A scanned PDF page: the resolution at which the page gives its image pixel
// for pixel, in dots per inch along the page as shown (x across, y down),
// and whether the image is drawn plainly (no mask), so that it can be taken
// as it is stored rather than rendered.
struct PdfScan {
    double xDpi = 0;
    double yDpi = 0;
    bool plain = false;
};

// The scans among a file's PDF pages: a page is a scan when it draws one
// image (text, an invisible OCR layer included, and paths may lie over it),
// placed upright or a quarter turned, covering at least MinScanCoverage of
// the page, at MinScanDpi or more on both axes. poppler's interpreter runs
// the page's content, so every placement rule (nested forms, q/Q, cm,
// /Rotate) is the renderer's own.
class PdfPageScans {
public:
    // Reads the file a second time through poppler's core, which must be set
    // up by a poppler::document alive for as long as this object (the file
    // too). A file the core cannot read has no scans.
    explicit PdfPageScans(std::span<const std::uint8_t> file);
    ~PdfPageScans();
    PdfPageScans(const PdfPageScans&) = delete;
    PdfPageScans& operator=(const PdfPageScans&) = delete;

    // Page `index` (0-based): its scan, where it is one. Decodes no image.
    std::optional<PdfScan> Of(int index);

    // The plain image of scan page `index` as stored, turned and mirrored as
    // the page shows it, in Rgb32 (poppler's colour conversion, the image's
    // /Decode applied), without its resolution; rows the stream lacks are
    // white. Throws Exception(PageTooLargeMessage()) past the size limits;
    // nullopt where the page draws no plain image after all.
    std::optional<Image> Extract(int index);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The least share of the page's area one image covers to be its scan.
inline constexpr double MinScanCoverage = 0.9;
// Below this an image covering the page is a background, not a scan.
inline constexpr double MinScanDpi = 50;
