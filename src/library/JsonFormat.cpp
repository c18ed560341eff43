/*
 * Writes a page's found lines, or a failure, as one line of JSON with nlohmann's ordered_json, so
 * keys come out in the order they were added. FormatJson writes the head (file, then the page
 * where it is numbered), then the method and its facts, the regions where the page has any, the
 * lines, optional row counts and a warning. Each line and each region is a box object with
 * optional point lists added. FormatJsonFailure writes only the head and the error. Both end in
 * Text.
 */
#include "JsonFormat.h"

#include "layout/PageLayout.h"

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
    // Indent -1 gives compact output on one line, and ensure_ascii false keeps valid non-ASCII
    // UTF-8 as it is.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The keys every report starts with.
Json Head(const std::string& file, int pageNumber)
{
    Json object = {{"file", file}};
    // A number of 0 or below leaves the key out.
    if (pageNumber > 0)
        object["page"] = pageNumber;
    return object;
}

Json BoxEntry(const Box& box)
{
    return {{"left", box.left}, {"top", box.top}, {"right", box.right}, {"bottom", box.bottom}};
}

template <class Points>
Json PointsEntry(const Points& points)
{
    Json entry = Json::array();
    for (const Point& point : points)
        entry.push_back({point.x, point.y});
    return entry;
}

// A line's "region" is written where the page has regions.
Json LineEntry(const Line& line, bool withRegion)
{
    Json entry = BoxEntry(line.box);
    if (line.polygon)
        entry["polygon"] = PointsEntry(*line.polygon);
    if (!line.outline.empty())
        entry["outline"] = PointsEntry(line.outline);
    if (!line.baseline.empty())
        entry["baseline"] = PointsEntry(line.baseline);
    if (withRegion)
        entry["region"] = line.region;
    return entry;
}

Json RegionEntry(const Region& region)
{
    Json entry = {{"kind", RegionKindName(region.kind)}};
    const bool text = region.kind == RegionKind::Text;
    if (text && region.type != TextType::Unknown)
        entry["type"] = TextTypeName(region.type);
    // update merges the box's four keys after kind and type, so in the output they follow those
    // two keys.
    entry.update(BoxEntry(region.box));
    if (!region.outline.empty())
        entry["outline"] = PointsEntry(region.outline);
    if (text)
        entry["lines"] = region.lines;
    return entry;
}

void AddWarning(Json& object, bool dropped, const std::string& more)
{
    // When lines were dropped and there is also an extra warning, both go into one string
    // separated by "; ".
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
        lines.push_back(LineEntry(line, !page.regions.empty()));

    Json object = Head(options.file.value_or(page.facts.fileName), page.facts.pageNumber);
    object["method"] = MethodName(page.method);
    if (page.method == Method::Scan)
        object["ink"] = InkRuleName(page.ink);
    // For example, a skew of 1.234 becomes 123.4, rounds to 123 and is written as 1.23.
    if (page.skew)
        object["skew"] = std::round(*page.skew * 100.0) / 100.0; // hundredths of a degree
    if (page.printSpace)
        object["print_space"] = BoxEntry(*page.printSpace);
    if (!page.regions.empty()) {
        Json regions = Json::array();
        for (const Region& region : page.regions)
            regions.push_back(RegionEntry(region));
        object["regions"] = std::move(regions);
    }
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
