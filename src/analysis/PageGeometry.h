#pragma once

// The analysed region of a page and the size of the band table.
constexpr int PageWidth = 640;
constexpr int PageHeight = 480;
constexpr int MaxLines = 32;
