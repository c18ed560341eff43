#include "cli/OutputPlan.h"

#include "cli/OutputNames.h"
#include "cli/LineCropOutputs.h"

#include <optional>

namespace cli {

namespace {

// The kinds of output: the option that asks for each, how it is named to
// the user, and its suffix (none: the line images', which the crop format
// chooses).
struct KindEntry {
    OutputKind kind;
    std::optional<std::string> CliOptions::*dir;
    const char* label;
    const char* suffix;
};

constexpr KindEntry Kinds[] = {
    {OutputKind::Picture, &CliOptions::annotateDir, "Picture", ".png"},
    {OutputKind::PageXml, &CliOptions::pageXmlDir, "PAGE XML file", ".xml"},
    {OutputKind::Alto, &CliOptions::altoDir, "ALTO file", ".alto.xml"},
    {OutputKind::Hocr, &CliOptions::hocrDir, "hOCR file", ".hocr"},
    {OutputKind::LineImages, &CliOptions::cropLinesDir, "Line image", nullptr},
};

const KindEntry& EntryOf(OutputKind kind)
{
    for (const KindEntry& entry : Kinds)
        if (entry.kind == kind)
            return entry;
    return Kinds[0];
}

} // namespace

std::vector<RequestedOutput> RequestedOutputs(const CliOptions& options)
{
    std::vector<RequestedOutput> requested;
    for (const KindEntry& entry : Kinds)
        if (const std::optional<std::string>& dir = options.*entry.dir)
            requested.push_back({entry.kind, *dir});
    return requested;
}

const char* LabelOf(OutputKind kind) { return EntryOf(kind).label; }

std::string SuffixOf(OutputKind kind, CropFormat cropFormat)
{
    const char* suffix = EntryOf(kind).suffix;
    return suffix ? suffix : LineImageSuffix(cropFormat);
}

std::string PathOfPage(const std::string& path, const std::string& suffix, int pageNumber)
{
    if (pageNumber <= 0)
        return path;
    const std::size_t at = path.size() - suffix.size();
    return path.substr(0, at) + "-" + std::to_string(pageNumber) + path.substr(at);
}

std::vector<PageOutput> OutputsOfPage(const std::string& file, int pageNumber,
                                      const std::vector<RequestedOutput>& requested, CropFormat cropFormat)
{
    std::vector<PageOutput> outputs;
    outputs.reserve(requested.size());
    for (const RequestedOutput& output : requested) {
        const std::string suffix = SuffixOf(output.kind, cropFormat);
        outputs.push_back({output.kind, PathOfPage(OutputPath(file, output.dir, suffix), suffix, pageNumber)});
    }
    return outputs;
}

std::string FirstFileName(const PageOutput& output)
{
    return output.kind == OutputKind::LineImages ? LineImagePath(output.path, 0) : output.path;
}

} // namespace cli
