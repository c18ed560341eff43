#include "cli/JsonReport.h"

#include "analysis/PageGeometry.h"

#include <nlohmann/json.hpp>

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* DroppedLinesWarning = DroppedLinesMessage;

// File names are bytes, not necessarily UTF-8: a byte sequence that is not
// valid UTF-8 is written as U+FFFD, so that the line is always valid JSON.
// Quotes, backslashes and control characters are escaped by the writer.
std::string Line(const Json& object)
{
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace

std::string FormatPageReport(const std::string& fileName, const analysis::PageAnalysis& analysis, bool withProfile,
                             const std::string& pictureProblem)
{
    Json lines = Json::array();
    for (const TRect& band : analysis.lines)
        lines.push_back({{"left", band.Left}, {"top", band.Top}, {"right", band.Right}, {"bottom", band.Bottom}});

    Json object = {{"file", fileName}, {"lines", std::move(lines)}};
    if (withProfile)
        object["row_counts"] = analysis.rowCounts;
    std::string warning = analysis.dropped ? DroppedLinesWarning : "";
    if (!pictureProblem.empty())
        warning += (warning.empty() ? "" : "; ") + pictureProblem;
    if (!warning.empty())
        object["warning"] = warning;
    return Line(object);
}

std::string FormatPageFailure(const std::string& fileName, const std::string& message)
{
    return Line(Json{{"file", fileName}, {"error", message}});
}

} // namespace cli
