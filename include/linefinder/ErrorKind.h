#pragma once

#include <cstdint>

namespace linefinder {

// What kind of failure an Error is. Programs tell failures apart by their
// kind, never by their text, which is for people.
enum class ErrorKind : std::uint8_t {
    CannotOpen,   // the file cannot be opened or read ("Cannot open file <name>")
    InvalidImage, // the bytes, array or view hold no page that can be read ("Bitmap image is not valid")
    TooLarge,     // a page, a page file or a file's pages past the size limits
    OutOfMemory,  // too little memory for the page
    CannotWrite,  // an output that cannot be encoded or written
    BadArgument,  // a call or a setting that cannot be done as given ("No page has been read")
    Internal,     // anything else ("Cannot analyse the page")
};

} // namespace linefinder
