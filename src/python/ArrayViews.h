#pragma once

// NumPy arrays as the library's image views, where they lie.

#include <linefinder/Image.h>

#include <pybind11/numpy.h>

namespace pylinefinder {

// A view of an array's pixels, valid while `array` lives and is unchanged.
struct ArrayView {
    pybind11::array array;
    linefinder::ImageView view;
};

// A 2-D uint8 array as Grey8, a 3-D one of 3 or 4 channels as Rgb24 or
// Rgba32, a bool array as black and white; a view of the array's own memory
// where its pixels lie in rows (each row's pixels and channels packed, the
// rows any positive stride apart), else of a C-contiguous copy. Raises
// InvalidImageError for any other shape or type.
ArrayView ViewOfArray(const pybind11::handle& object);

} // namespace pylinefinder
