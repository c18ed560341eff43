#include "cli/OutputPlan.h"

#include "cli/LineCropOutputs.h"

namespace cli {

bool AnyOutputFiles(const CliOptions& options)
{
    return options.annotateDir || options.pageXmlDir || options.altoDir || options.hocrDir || options.cropLinesDir;
}

std::vector<PageTargets> PlanPageOutputs(const CliOptions& options, const InputPages& pages)
{
    std::vector<OutputKind> kinds;
    std::vector<OutputFolder> folders;
    const auto ask = [&](const std::optional<std::string>& dir, OutputKind kind, std::string suffix,
                         std::string label) {
        if (dir) {
            kinds.push_back(kind);
            folders.push_back({*dir, std::move(suffix), std::move(label)});
        }
    };
    ask(options.annotateDir, OutputKind::Picture, ".png", "Picture");
    ask(options.pageXmlDir, OutputKind::PageXml, ".xml", "PAGE XML file");
    ask(options.altoDir, OutputKind::Alto, ".alto.xml", "ALTO file");
    ask(options.hocrDir, OutputKind::Hocr, ".hocr", "hOCR file");
    ask(options.cropLinesDir, OutputKind::LineImages, LineImageSuffix(options.cropFormat), "Line image");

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
