#pragma once

// The library's failures as Python exceptions: linefinder.Error and its
// kinds, told apart by the library's message.

#include <pybind11/pybind11.h>

namespace pylinefinder {

// Declares Error and its subclasses in `module` and translates every
// linefinder::Error thrown through a binding into the matching one.
void BindErrors(pybind11::module_& module);

} // namespace pylinefinder
