#include "cli/AnnotationTargets.h"

#include <filesystem>
#include <unordered_map>

namespace cli {

std::vector<AnnotationTarget> PlanAnnotations(const std::vector<std::string>& files, const std::string& dir)
{
    std::vector<AnnotationTarget> targets;
    targets.reserve(files.size());
    std::unordered_map<std::string, std::size_t> claimed; // path -> first page
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = std::filesystem::path(files[i]).filename().replace_extension(".png").string();
        AnnotationTarget target{(std::filesystem::path(dir) / name).string(), {}};
        const auto [first, isNew] = claimed.emplace(target.path, i);
        if (!isNew)
            target.clash = "Picture " + target.path + " is already that of " + files[first->second];
        targets.push_back(std::move(target));
    }
    return targets;
}

} // namespace cli
