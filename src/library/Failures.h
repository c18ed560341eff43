#pragma once

#include "linefinder/Error.h"

#include <utility>

namespace linefinder::detail {

// Runs `work`, turning every failure into Error with the user's text: the
// system's own Exception keeps its message (a file that cannot be opened
// keeps the system's reason); no internal exception name gets through.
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
