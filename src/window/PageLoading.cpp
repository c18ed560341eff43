/*
 * Reads the first page of a file into a window bitmap through PageReader. A file that cannot be
 * opened becomes CannotOpenFile and std::bad_alloc becomes OutOfMemory. After any failure, the
 * bitmap is emptied before the exception goes on.
 */
#include "window/PageLoading.h"

#include "linefinder/Error.h"
#include "linefinder/PageReader.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Failures.h"

#include <new>

namespace window {

namespace {

void Load(const std::string& fileName, TBitmap& into)
{
    try {
        linefinder::PageReader reader;
        reader.Open(fileName);
        reader.Read(0);
        into.Assign(reader.TakePage());
    } catch (const linefinder::Error& e) {
        // Only CannotOpen is replaced; every other kind is rethrown unchanged.
        if (e.Kind() != ErrorKind::CannotOpen)
            throw;
        throw CannotOpenFile(fileName, e.SystemReason());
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
