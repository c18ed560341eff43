#pragma once

#include "layout/PageLayout.h"

#include <chrono>
#include <string>
#include <vector>

namespace layout_test {

// A page the layout writers are tried on, with a name for the test's title.
struct LayoutCase {
    std::string name;
    layout::PageLayout page;
};

// No lines; one line; many lines; a straightened page's polygon lines that
// reach past the image; lines touching every edge of the page; skew present
// and absent; a file name with markup characters, quotes and invalid UTF-8;
// "Regions": regions of every kind and several roles in reading order, with
// baselines, the print space and the resolution.
std::vector<LayoutCase> LayoutCases();

// The page of the case called `name`.
layout::PageLayout LayoutCaseNamed(const std::string& name);

// The time every test writes as the file's creation: 2026-03-14T15:09:26Z.
std::chrono::system_clock::time_point TestTime();

} // namespace layout_test
