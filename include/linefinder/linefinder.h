#pragma once

// The linefinder library: read page images, find their text lines, write
// them as JSON, PAGE XML, ALTO or hOCR.
//
//   for (const linefinder::Page& page : linefinder::ReadPages("page.png"))
//       for (const linefinder::Line& line : linefinder::FindLines(page).lines)
//           ...
//
// linefinder::PageReader reads page after page into buffers it keeps, for
// batches; Steps.h runs the exact analysis one step at a time; CropLines
// cuts each line out of its page as an image of its own; Pictures.h gives
// the picture of a page and its lines and the line images as PNG or TIFF
// files, as linefinder-cli writes them.
//
// Every failure is a linefinder::Error whose what() is the user's text.

#include "linefinder/Crops.h"
#include "linefinder/Error.h"
#include "linefinder/Image.h"
#include "linefinder/Json.h"
#include "linefinder/Layout.h"
#include "linefinder/Lines.h"
#include "linefinder/Page.h"
#include "linefinder/PageReader.h"
#include "linefinder/Pictures.h"
#include "linefinder/Steps.h"
#include "linefinder/Version.h"
