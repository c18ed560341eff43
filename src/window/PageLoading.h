#pragma once

#include <string>

class TBitmap;

namespace window {

// Replaces the bitmap's image with the first page of the file, read as any
// program reads a page: through the public library's PageReader, whose
// decoded page the bitmap then holds (moved, no pixel copied). Throws the library's failures, except that a
// file that cannot be opened is shown as "Cannot open file <name>" alone,
// the system's reason kept apart (Exception::Reason). After a failure the
// bitmap is empty.
void LoadFirstPage(const std::string& fileName, TBitmap& into);

} // namespace window
