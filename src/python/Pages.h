#pragma once

// Page files read one page at a time (PageReader), and arrays, analysed
// with the GIL released.

#include <pybind11/pybind11.h>

namespace pylinefinder {

// Declares PageFile, Page and the array functions the package's front calls.
void BindPages(pybind11::module_& module);

} // namespace pylinefinder
