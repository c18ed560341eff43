#include "Failures.h"

#include "platform/core/Exception.h"

#include <exception>
#include <new>

namespace linefinder {

Error::Error(const std::string& message) : std::runtime_error(message) {}
Error::~Error() = default;

namespace detail {

void RethrowAsError()
{
    try {
        throw;
    } catch (const Error&) {
        throw;
    } catch (const Exception& e) {
        if (e.Message().starts_with("Cannot open file ") && !e.Reason().empty())
            throw Error(e.Message() + ": " + e.Reason());
        throw Error(e.Message());
    } catch (const std::bad_alloc&) {
        throw Error("Not enough memory for the page");
    } catch (...) {
        throw Error("Cannot analyse the page");
    }
}

} // namespace detail
} // namespace linefinder
