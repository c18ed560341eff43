/*
 * Public JSON entry points: each forwards to the separately built formatter and turns its failures
 * into Error.
 */
#include "Failures.h"
#include "JsonFormat.h"

namespace linefinder {

std::string ToJson(const PageLines& page, const JsonOptions& options)
{
    return detail::Guarded([&] { return detail::FormatJson(page, options); });
}

std::string ToJsonFailure(const std::string& file, int pageNumber, const std::string& message)
{
    return detail::Guarded([&] { return detail::FormatJsonFailure(file, pageNumber, message); });
}

} // namespace linefinder
