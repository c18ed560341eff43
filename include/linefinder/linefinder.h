#pragma once

// The linefinder library: read page images, find their text lines, write
// them as PAGE XML, ALTO or hOCR.
//
//   for (const linefinder::Page& page : linefinder::ReadPages("page.png"))
//       for (const linefinder::Line& line : linefinder::FindLines(page).lines)
//           ...
//
// Every failure is a linefinder::Error whose what() is the user's text.

#include "linefinder/Error.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"
#include "linefinder/Page.h"
