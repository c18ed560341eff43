#include "JsonFormat.h"

#include "analysis/geometry/PageGeometry.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace linefinder::detail {

namespace {

using Json = nlohmann::ordered_json;

// File names are bytes, not necessarily UTF-8: a byte sequence that is not
// valid UTF-8 is written as U+FFFD, so that the line is always valid JSON.
// Quotes, backslashes and control characters are escaped by the writer.
std::string Text(const Json& object)
{
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The keys every report starts with.
Json Head(const std::string& file, int pageNumber)
{
    Json object = {{"file", file}};
    if (pageNumber > 0)
        object["page"] = pageNumber;
    return object;
}

Json LineEntry(const Line& line)
{
    Json entry = {{"left", line.left}, {"top", line.top}, {"right", line.right}, {"bottom", line.bottom}};
    if (line.polygon) {
        Json polygon = Json::array();
        for (const Point& corner : *line.polygon)
            polygon.push_back({corner.x, corner.y});
        entry["polygon"] = std::move(polygon);
    }
    return entry;
}

void AddWarning(Json& object, bool dropped, const std::string& more)
{
    std::string warning = dropped ? DroppedLinesMessage : "";
    if (!more.empty())
        warning += (warning.empty() ? "" : "; ") + more;
    if (!warning.empty())
        object["warning"] = warning;
}

} // namespace

std::string FormatJson(const PageLines& page, const JsonOptions& options)
{
    Json lines = Json::array();
    for (const Line& line : page.lines)
        lines.push_back(LineEntry(line));

    Json object = Head(options.file.value_or(page.fileName), options.pageNumber);
    object["method"] = page.method;
    if (page.method == "scan")
        object["ink"] = page.ink;
    if (page.skew)
        object["skew"] = std::round(*page.skew * 100.0) / 100.0; // hundredths of a degree
    object["lines"] = std::move(lines);
    if (options.rowCounts)
        object["row_counts"] = page.rowCounts;
    AddWarning(object, page.dropped, options.warning);
    return Text(object);
}

std::string FormatJsonFailure(const std::string& file, int pageNumber, const std::string& message)
{
    Json object = Head(file, pageNumber);
    object["error"] = message;
    return Text(object);
}

} // namespace linefinder::detail
