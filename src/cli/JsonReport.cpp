#include "cli/JsonReport.h"

#include "analysis/geometry/PageGeometry.h"

#include <nlohmann/json.hpp>

#include <cmath>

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

// The keys every line starts with.
Json Head(const PageName& page, const char* method)
{
    Json object = {{"file", page.file}};
    if (page.number > 0)
        object["page"] = page.number;
    if (method)
        object["method"] = method;
    return object;
}

void AddWarning(Json& object, bool dropped, const std::string& pictureProblem)
{
    std::string warning = dropped ? DroppedLinesWarning : "";
    if (!pictureProblem.empty())
        warning += (warning.empty() ? "" : "; ") + pictureProblem;
    if (!warning.empty())
        object["warning"] = warning;
}

} // namespace

std::string FormatPageReport(const PageName& page, const linefinder::PageLines& found, bool withProfile,
                             const std::string& pictureProblem)
{
    Json lines = Json::array();
    for (const linefinder::Line& line : found.lines) {
        Json entry = {{"left", line.left}, {"top", line.top}, {"right", line.right}, {"bottom", line.bottom}};
        if (line.polygon) {
            Json polygon = Json::array();
            for (const linefinder::Point& corner : *line.polygon)
                polygon.push_back({corner.x, corner.y});
            entry["polygon"] = std::move(polygon);
        }
        lines.push_back(std::move(entry));
    }

    Json object = Head(page, found.method.c_str());
    if (found.method == "scan")
        object["ink"] = found.ink;
    if (found.skew)
        object["skew"] = std::round(*found.skew * 100.0) / 100.0; // hundredths of a degree
    object["lines"] = std::move(lines);
    if (withProfile)
        object["row_counts"] = found.rowCounts;
    AddWarning(object, found.dropped, pictureProblem);
    return Line(object);
}

std::string FormatPageFailure(const PageName& page, const std::string& message)
{
    Json object = Head(page, nullptr);
    object["error"] = message;
    return Line(object);
}

} // namespace cli
