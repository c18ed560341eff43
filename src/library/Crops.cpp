#include "linefinder/Crops.h"

#include "Failures.h"
#include "PageConversion.h"
#include "crops/LineCrop.h"
#include "platform/graphics/PublicImage.h"

namespace linefinder {

std::vector<Page> CropLines(const ImageView& page, const PageLines& found)
{
    return detail::Guarded([&] {
        CheckView(page);
        std::vector<Page> crops;
        crops.reserve(found.lines.size());
        for (const Line& line : found.lines)
            crops.push_back(detail::ToPage(crops::CropLine(page, line), {}));
        return crops;
    });
}

} // namespace linefinder
