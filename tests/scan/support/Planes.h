#pragma once

#include "analysis/scan/InkGrid.h"

#include <leptonica/allheaders.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace scantest {

// An ink plane drawn as rows of text: '#' ink, anything else paper.
scan::InkGrid PlaneFromRows(const std::vector<std::string>& rows);

// A plane of w x h cells, each ink with probability p (seeded).
scan::InkGrid RandomPlane(int w, int h, double p, std::uint32_t seed);

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// The plane as a Leptonica 1-bit image (1 = ink), for reference results.
PixPtr PixFromPlane(const scan::InkGrid& plane);

// A grey page as a Leptonica 8-bit image.
PixPtr PixFromGrey(const scan::GreyView& page);

} // namespace scantest
