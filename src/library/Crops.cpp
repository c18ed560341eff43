/*
 * Cuts each found line out of a viewed page as an image of its own, in the lines' order, and turns
 * any failure into Error through Guarded.
 */
#include "linefinder/Crops.h"

#include "Failures.h"
#include "crops/LineCrop.h"
#include "platform/graphics/PublicImage.h"

namespace linefinder {

std::vector<Image> CropLines(const ImageView& page, const PageLines& found)
{
    return detail::Guarded([&] {
        CheckView(page);
        std::vector<Image> crops;
        crops.reserve(found.lines.size());
        for (const Line& line : found.lines)
            crops.push_back(crops::CropLine(page, line));
        return crops;
    });
}

} // namespace linefinder
