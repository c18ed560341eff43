#pragma once

#include "platform/core/Exception.h"

#include <cstdint>
#include <string>

// Every failure of the page road, each built from its kind: the texts a user
// is shown for them are written here and nowhere else.

// CannotOpen: "Cannot open file <name>", the system's reason apart.
Exception CannotOpenFile(const std::string& name, std::string reason);

// InvalidImage: "Bitmap image is not valid".
Exception InvalidImage(std::string reason = {});

// TooLarge: a page past MaxImagePixels or MaxImageSide, a page file past
// MaxPageFileBytes, a page past its file's pixel limit, and what follows the
// last page read of a file with more pages than are read.
std::string PageTooLargeMessage();
std::string PageFileTooLargeMessage();
std::string FilePixelsMessage(std::int64_t limit);
std::string FilePagesMessage(int limit);
Exception PageTooLarge(std::string reason);
Exception PageFileTooLarge(std::string reason);
Exception PastFilePixels(std::int64_t limit, std::string reason);
Exception TooManyPages(int limit, std::string reason);

// OutOfMemory: "Not enough memory for the page".
Exception OutOfMemory(std::string reason);

// CannotWrite: "Cannot encode the picture".
Exception CannotEncode(std::string reason);

// Internal: "Cannot analyse the page", for a failure of no other kind.
Exception InternalFailure(std::string reason = {});

// The text a user is shown for `failure`: its message, and for a file that
// cannot be opened the system's reason after it ("Cannot open file a.png:
// No such file or directory"). ReasonApart gives the reason the text does
// not already carry (empty when it does).
std::string UserText(const Exception& failure);
std::string ReasonApart(const Exception& failure);
