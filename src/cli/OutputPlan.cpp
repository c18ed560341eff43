/*
 * Holds one table that describes each output kind. Label, suffix and file-output lookups go
 * through EntryOf. OutputsOfPage combines OutputPath, SuffixOf and PathOfPage to name each
 * requested output of a page. Only the hOCR entry is marked as one output for the whole file.
 */
#include "cli/OutputPlan.h"

#include "cli/OutputNames.h"
#include "cli/LineCropOutputs.h"


namespace cli {

namespace {

// A null suffix, which only the line images have, makes SuffixOf take the suffix from the crop
// format instead.
constexpr OutputKindEntry Kinds[] = {
    {OutputKind::Picture, "--annotate", "Write a PNG per page into DIR showing the lines found and the row profile",
     "Picture", ".png", false},
    {OutputKind::PageXml, "--page-xml", "Write a PAGE XML file (2019-07-15) per page into DIR, named <page>.xml",
     "PAGE XML file", ".xml", false},
    {OutputKind::Alto, "--alto", "Write an ALTO 4.4 file per page into DIR, named <page>.alto.xml", "ALTO file",
     ".alto.xml", false},
    {OutputKind::Hocr, "--hocr",
     "Write an hOCR 1.2 file per page into DIR, named <page>.hocr (one document for a file of several pages)",
     "hOCR file", ".hocr", true},
    {OutputKind::LineImages, "--crop-lines",
     "Write every line of every page into DIR as an image, named <page>-<NNN>.png in reading order", "Line image",
     nullptr, false},
};

const OutputKindEntry& EntryOf(OutputKind kind)
{
    for (const OutputKindEntry& entry : Kinds)
        if (entry.kind == kind)
            return entry;
    // A kind that is not in the table falls back to the first entry.
    return Kinds[0];
}

} // namespace

std::span<const OutputKindEntry> OutputKinds() { return Kinds; }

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
    // Assumes that path ends with suffix. For "out/scan.xml" with ".xml", at is 12 − 4 = 8, which
    // gives "out/scan" + "-2" + ".xml".
    const std::size_t at = path.size() - suffix.size();
    return path.substr(0, at) + "-" + std::to_string(pageNumber) + path.substr(at);
}

bool IsFileOutput(OutputKind kind) { return EntryOf(kind).oneForTheFile; }

std::vector<PageOutput> OutputsOfPage(const std::string& file, int pageNumber,
                                      const std::vector<RequestedOutput>& requested, CropFormat cropFormat)
{
    std::vector<PageOutput> outputs;
    outputs.reserve(requested.size());
    for (const RequestedOutput& output : requested) {
        const std::string suffix = SuffixOf(output.kind, cropFormat);
        // A file output is given page number 0, so every page of a file of several pages gets the
        // same name for it.
        outputs.push_back({output.kind, PathOfPage(OutputPath(file, output.dir, suffix), suffix,
                                                            IsFileOutput(output.kind) ? 0 : pageNumber)});
    }
    return outputs;
}

std::string FirstFileName(const PageOutput& output)
{
    // For line images, the name checked is the pattern's image 0, as built by LineImagePath.
    return output.kind == OutputKind::LineImages ? LineImagePath(output.path, 0) : output.path;
}

} // namespace cli
