/*
 * Builds every Exception with its kind and its fixed user text in one place. The four TooLarge
 * failures share one kind and differ only in message. Each message function returns exactly the
 * text its Exception carries, so a caller can show it without building one. Only CannotOpenFile
 * fills the File field. UserText and ReasonApart divide a failure's reason between the shown text
 * and a separate detail, so the reason never appears in both.
 */
#include "platform/core/Failures.h"

#include <utility>

Exception CannotOpenFile(const std::string& name, std::string reason)
{
    return Exception(ErrorKind::CannotOpen, "Cannot open file " + name, std::move(reason), name);
}

Exception InvalidImage(std::string reason)
{
    return Exception(ErrorKind::InvalidImage, "Bitmap image is not valid", std::move(reason));
}

std::string PageTooLargeMessage()
{
    return "Page is too large: the limit is 268435456 pixels and 65536 pixels a side";
}

std::string PageFileTooLargeMessage()
{
    return "Page file is too large: the limit is 1073741824 bytes";
}

std::string FilePixelsMessage(std::int64_t limit)
{
    return "Page is past its file's pixel limit: the pages of a file may hold " + std::to_string(limit) +
           " pixels together";
}

std::string FilePagesMessage(int limit)
{
    return "File has too many pages: the pages past " + std::to_string(limit) + " are not read";
}

Exception PageTooLarge(std::string reason)
{
    return Exception(ErrorKind::TooLarge, PageTooLargeMessage(), std::move(reason));
}

Exception PageFileTooLarge(std::string reason)
{
    return Exception(ErrorKind::TooLarge, PageFileTooLargeMessage(), std::move(reason));
}

Exception PastFilePixels(std::int64_t limit, std::string reason)
{
    return Exception(ErrorKind::TooLarge, FilePixelsMessage(limit), std::move(reason));
}

Exception TooManyPages(int limit, std::string reason)
{
    return Exception(ErrorKind::TooLarge, FilePagesMessage(limit), std::move(reason));
}

Exception OutOfMemory(std::string reason)
{
    return Exception(ErrorKind::OutOfMemory, "Not enough memory for the page", std::move(reason));
}

Exception CannotEncode(std::string reason)
{
    return Exception(ErrorKind::CannotWrite, "Cannot encode the picture", std::move(reason));
}

Exception InternalFailure(std::string reason)
{
    return Exception(ErrorKind::Internal, "Cannot analyse the page", std::move(reason));
}

namespace {

bool ReasonInText(const Exception& failure)
{
    // Only an open failure that has a reason shows it in the text. CannotOpenFile("a.png", "No
    // such file") gives UserText "Cannot open file a.png: No such file" and an empty ReasonApart.
    // InvalidImage("bad header") gives UserText "Bitmap image is not valid" and ReasonApart "bad
    // header".
    return failure.Kind() == ErrorKind::CannotOpen && !failure.Reason().empty();
}

} // namespace

std::string UserText(const Exception& failure)
{
    return ReasonInText(failure) ? failure.Message() + ": " + failure.Reason() : failure.Message();
}

std::string ReasonApart(const Exception& failure)
{
    return ReasonInText(failure) ? std::string() : failure.Reason();
}
