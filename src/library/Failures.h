#pragma once

#include "linefinder/Error.h"

#include <utility>

namespace linefinder::detail {

// Runs `work`, turning every failure into Error of the same kind with the
// user's text (platform/core/Failures.h's UserText); a failure of the
// standard library is OutOfMemory or Internal, and no internal exception
// name gets through.
[[noreturn]] void RethrowAsError();

template <class Work>
auto Guarded(Work&& work) -> decltype(work())
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        RethrowAsError();
    }
}

} // namespace linefinder::detail
