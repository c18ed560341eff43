#pragma once

// The library's results as Python objects.

#include <linefinder/Image.h>
#include <linefinder/Lines.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

namespace pylinefinder {

using linefinder::PageLines;

// The analysis options from find_lines' keywords; raises ValueError for an
// unknown method.
linefinder::Options OptionsOf(const std::string& method, std::optional<std::int32_t> threshold, bool wholePage,
                              bool rowCounts);

// Every line of `result` cut from `page` as an array (CropLines), with the
// GIL released while they are cut.
std::vector<pybind11::array> CropArrays(const linefinder::ImageView& page, const PageLines& result);

// Declares Line, Region and PageLines, with the JSON and layout writers.
void BindResults(pybind11::module_& module);

} // namespace pylinefinder
