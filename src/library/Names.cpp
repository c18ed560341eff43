/*
 * Maps methods and ink rules to the names reports use. Auto and any unlisted method read "auto",
 * and any rule but NormalisedOtsu reads "exact".
 */
#include "linefinder/Lines.h"

namespace linefinder {

const char* MethodName(Method method)
{
    switch (method) {
    case Method::Exact:
        return "exact";
    case Method::Scan:
        return "scan";
    case Method::Auto:
        break;
    }
    return "auto";
}

const char* InkRuleName(InkRule rule)
{
    return rule == InkRule::NormalisedOtsu ? "normalised-otsu" : "exact";
}

} // namespace linefinder
