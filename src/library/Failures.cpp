#include "Failures.h"

#include "platform/core/Failures.h"

#include <exception>
#include <new>

namespace linefinder {

Error::Error(ErrorKind kind, const std::string& message, const std::string& reason)
    : std::runtime_error(message), kind_(kind), reason_(reason) {}
Error::~Error() = default;

namespace detail {

namespace {

Error Translated(const Exception& e)
{
    return Error(e.Kind(), UserText(e), ReasonApart(e));
}

} // namespace

void RethrowAsError()
{
    try {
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
