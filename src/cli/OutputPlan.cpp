#include "cli/OutputPlan.h"

#include "cli/LineCropOutputs.h"

namespace cli {

std::string SuffixOf(OutputKind kind, CropFormat cropFormat)
{
    switch (kind) {
    case OutputKind::Picture:
        return ".png";
    case OutputKind::PageXml:
        return ".xml";
    case OutputKind::Alto:
        return ".alto.xml";
    case OutputKind::Hocr:
        return ".hocr";
    default:
        return LineImageSuffix(cropFormat);
    }
}

std::string PathOfPage(const std::string& path, const std::string& suffix, int pageNumber)
{
    if (pageNumber <= 0)
        return path;
    const std::size_t at = path.size() - suffix.size();
    return path.substr(0, at) + "-" + std::to_string(pageNumber) + path.substr(at);
}

bool AnyOutputFiles(const CliOptions& options)
{
    return options.annotateDir || options.pageXmlDir || options.altoDir || options.hocrDir || options.cropLinesDir;
}

std::vector<PageTargets> PlanPageOutputs(const CliOptions& options, const InputPages& pages)
{
    std::vector<OutputKind> kinds;
    std::vector<OutputFolder> folders;
    const auto ask = [&](const std::optional<std::string>& dir, OutputKind kind, std::string label) {
        if (dir) {
            kinds.push_back(kind);
            folders.push_back({*dir, SuffixOf(kind, options.cropFormat), std::move(label)});
        }
    };
    ask(options.annotateDir, OutputKind::Picture, "Picture");
    ask(options.pageXmlDir, OutputKind::PageXml, "PAGE XML file");
    ask(options.altoDir, OutputKind::Alto, "ALTO file");
    ask(options.hocrDir, OutputKind::Hocr, "hOCR file");
    ask(options.cropLinesDir, OutputKind::LineImages, "Line image");

    std::vector<PageTargets> plan;
    if (folders.empty())
        return plan;
    plan.reserve(options.files.size());
    for (auto& page : PlanOutputs(options.files, folders, pages)) {
        PageTargets targets;
        targets.reserve(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            targets.push_back({kinds[k], std::move(page[k])});
        plan.push_back(std::move(targets));
    }
    return plan;
}

} // namespace cli
