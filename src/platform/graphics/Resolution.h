#pragma once

// The resolutions page files state, as the decoded image carries them.

#include "platform/graphics/Image.h"

#include <cmath>

inline constexpr double InchesPerMetre = 0.0254;
inline constexpr double InchesPerCentimetre = 2.54;

// A resolution stated per metre or per centimetre (`inchesPerUnit` one of
// the two above), in dots per inch. Writers store a whole number of dots per
// inch rounded to their unit, so the value is taken back to the roundest
// whole number that rounds to it (2835 per metre is 72, 11811 is 300, 236
// per centimetre 600 rather than 599); one that no whole number rounds to
// is converted exactly, as is one past a million dots per inch.
inline double DotsPerInch(double perUnit, double inchesPerUnit)
{
    const double exact = perUnit * inchesPerUnit;
    if (!(exact > 0 && exact < 1e6))
        return exact;
    double best = exact;
    int bestStep = 0;
    for (double d = std::floor(exact - inchesPerUnit); d <= std::ceil(exact + inchesPerUnit); ++d) {
        if (d <= 0 || std::round(d / inchesPerUnit) != perUnit)
            continue;
        int step = 1;
        for (const int s : {5, 10, 25, 50, 100})
            if (std::fmod(d, s) == 0)
                step = s;
        if (step > bestStep || (step == bestStep && std::abs(d - exact) < std::abs(best - exact))) {
            best = d;
            bestStep = step;
        }
    }
    return best;
}

// Sets the page's resolution in dots per inch where both values are finite
// and above 0; leaves it unstated (0) otherwise.
inline void SetResolution(Image& page, double xDpi, double yDpi)
{
    const bool stated = std::isfinite(xDpi) && std::isfinite(yDpi) && xDpi > 0 && yDpi > 0;
    page.xDpi = stated ? xDpi : 0;
    page.yDpi = stated ? yDpi : 0;
}
