#include "Failures.h"

#include "platform/core/Exception.h"

#include <exception>
#include <new>

namespace linefinder {

Error::Error(const std::string& message, const std::string& reason)
    : std::runtime_error(message), reason_(reason) {}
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
        throw Error(e.Message(), e.Reason());
    } catch (const std::bad_alloc& e) {
        throw Error("Not enough memory for the page", e.what());
    } catch (const std::exception& e) {
        throw Error("Cannot analyse the page", e.what());
    } catch (...) {
        throw Error("Cannot analyse the page");
    }
}

} // namespace detail
} // namespace linefinder
