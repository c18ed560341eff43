/*
 * Turns a Python object into a linefinder::ImageView over a NumPy uint8 array, and returns the
 * array with the view so that its memory outlives the view. ViewOfArray converts bool arrays, then
 * checks the dtype, the dimensions and the side lengths. It uses RowsInPlace to decide whether the
 * array's own strides can be used or a C-ordered copy is needed.
 */
#include "ArrayViews.h"

#include <linefinder/Error.h>

#include <string>

namespace py = pybind11;

namespace pylinefinder {

namespace {

// Every refusal is an InvalidImage error carrying the reason.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw linefinder::Error(linefinder::ErrorKind::InvalidImage, "Bitmap image is not valid", reason);
}

// Whether the array's rows can be read where they lie: each row's bytes
// packed, the rows a positive stride apart.
bool RowsInPlace(const py::array& array, py::ssize_t pixelBytes)
{
    // The channel bytes of a pixel must be adjacent.
    if (array.ndim() == 3 && array.strides(2) != 1)
        return false;
    const py::ssize_t columns = array.shape(1);
    // Pixels must be packed within a row, and rows at least a row's bytes apart; a side of 1 skips
    // its stride test. A (100, 50, 3) C array with strides (150, 3, 1) passes, while a view taking
    // every other column, with strides(1) = 6, does not.
    return (columns <= 1 || array.strides(1) == pixelBytes) &&
           (array.shape(0) <= 1 || array.strides(0) >= columns * pixelBytes);
}

} // namespace

ArrayView ViewOfArray(const py::handle& object)
{
    // ensure converts the object to an array, or gives a null handle when it cannot.
    py::array array = py::array::ensure(object);
    if (!array)
        Refuse("not an array");
    if (array.dtype().is(py::dtype::of<bool>())) {
        // Black and white: True is white.
        array = py::module_::import("numpy").attr("where")(array, 255, 0).attr("astype")("uint8");
    }
    if (!array.dtype().is(py::dtype::of<std::uint8_t>()))
        Refuse("an array of " + std::string(py::str(array.dtype())) + ", not uint8");
    // Other numbers of dimensions give 0 channels, so they are refused.
    const py::ssize_t channels = array.ndim() == 2 ? 1 : array.ndim() == 3 ? array.shape(2) : 0;
    if (channels != 1 && channels != 3 && channels != 4)
        Refuse("an array of " + std::to_string(array.ndim()) + " dimensions" +
               (array.ndim() == 3 ? " and " + std::to_string(array.shape(2)) + " channels" : std::string()) +
               ", not (height, width), (height, width, 3) or (height, width, 4)");
    if (array.shape(0) > INT32_MAX || array.shape(1) > INT32_MAX)
        Refuse("an array side past 2^31");
    if (!RowsInPlace(array, channels))
        array = py::array::ensure(array, py::array::c_style);

    linefinder::ImageView view;
    view.format = channels == 1   ? linefinder::PixelFormat::Grey8
                  : channels == 3 ? linefinder::PixelFormat::Rgb24
                                  : linefinder::PixelFormat::Rgba32;
    view.height = static_cast<int>(array.shape(0));
    view.width = static_cast<int>(array.shape(1));
    // With one row, strides(0) is never used to step, so the packed row width is used instead.
    view.stride = view.height <= 1 ? static_cast<std::size_t>(view.width * channels)
                                   : static_cast<std::size_t>(array.strides(0));
    view.bytes = static_cast<const std::uint8_t*>(array.data());
    return {std::move(array), view};
}

} // namespace pylinefinder
