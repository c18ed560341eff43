#include "window/PageLoading.h"

#include "linefinder/Error.h"
#include "linefinder/PageReader.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Failures.h"

#include <new>
#include <string_view>

namespace window {

namespace {

// The system's reason that the library's text for a file that cannot be
// opened ends with ("Cannot open file <name>: <reason>").
std::string ReasonAfter(const std::string& message, const linefinder::Error& failure)
{
    const std::string_view text = failure.what();
    const std::string lead = message + ": ";
    return text.starts_with(lead) ? std::string(text.substr(lead.size())) : failure.Reason();
}

void Load(const std::string& fileName, TBitmap& into)
{
    try {
        linefinder::PageReader reader;
        reader.Open(fileName);
        reader.Read(0);
        into.Assign(reader.TakePage());
    } catch (const linefinder::Error& e) {
        if (e.Kind() != ErrorKind::CannotOpen)
            throw;
        const std::string message = CannotOpenFile(fileName, {}).Message();
        throw CannotOpenFile(fileName, ReasonAfter(message, e));
    } catch (const std::bad_alloc& e) {
        throw OutOfMemory(e.what());
    }
}

} // namespace

void LoadFirstPage(const std::string& fileName, TBitmap& into)
{
    try {
        Load(fileName, into);
    } catch (...) {
        into.Assign(Image{});
        throw;
    }
}

} // namespace window
