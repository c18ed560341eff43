/*
 * Defines Error's constructors and the rethrow that turns whatever exception is in flight into
 * Error. An Error passes through unchanged, and a platform Exception keeps its kind, file and user
 * text. A standard or unknown failure becomes an OutOfMemory or internal Error.
 */
#include "Failures.h"

#include "platform/core/Failures.h"

#include <exception>
#include <new>

namespace linefinder {

Error::Error(ErrorKind kind, const std::string& message, const std::string& reason)
    : std::runtime_error(message), kind_(kind), reason_(reason) {}
Error::Error(ErrorKind kind, const std::string& message, const std::string& reason, const std::string& file,
             const std::string& systemReason)
    : std::runtime_error(message), kind_(kind), reason_(reason), file_(file), systemReason_(systemReason) {}
Error::~Error() = default;

namespace detail {

namespace {

Error Translated(const Exception& e)
{
    // Only a CannotOpen failure carries the system's reason as a field of its own, and every other
    // kind leaves it empty.
    const std::string systemReason = e.Kind() == ErrorKind::CannotOpen ? e.Reason() : std::string();
    return Error(e.Kind(), UserText(e), ReasonApart(e), e.File(), systemReason);
}

} // namespace

void RethrowAsError()
{
    try {
        // This only works when called from inside a catch handler, as Guarded does, because it
        // rethrows the active exception so that the handlers below can sort it.
        throw;
    } catch (const Error&) {
        throw;
    } catch (const Exception& e) {
        throw Translated(e);
    } catch (const std::bad_alloc& e) {
        throw Translated(OutOfMemory(e.what()));
    } catch (const std::exception& e) {
        throw Translated(InternalFailure(e.what()));
    } catch (...) {
        throw Translated(InternalFailure());
    }
}

} // namespace detail
} // namespace linefinder
