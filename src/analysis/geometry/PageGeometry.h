#pragma once

// The product's analysed region and band table, written once for the
// window, the command line, the sample page and the tests.

// The analysed region of a page: its top-left 640 x 480 pixels, the size of
// the window's page view.
constexpr int PageWidth = 640;
constexpr int PageHeight = 480;

// The size of the window's band table, and what is said when a page has
// more bands than it holds.
constexpr int MaxLines = 32;
inline constexpr const char* DroppedLinesMessage = "More than 32 lines: only the first 32 are kept";
