#include "cli/OutputWriter.h"

#include "cli/LayoutOutputs.h"
#include "cli/LineCropOutputs.h"

#include "platform/core/Exception.h"

#include <chrono>
#include <new>
#include <span>

namespace cli {

std::string FirstFileName(const KindTarget& target, int pageNumber, CropFormat cropFormat)
{
    const std::string path = PathOfPage(target.target.path, SuffixOf(target.kind, cropFormat), pageNumber);
    return target.kind == OutputKind::LineImages ? LineImagePath(path, 0) : path;
}

namespace {

void Write(const KindTarget& target, const Image& page, const PageOutputs& outputs, const PageSettings& settings)
{
    const std::string path =
        PathOfPage(target.target.path, SuffixOf(target.kind, settings.cropFormat), outputs.pageNumber);
    if (target.kind == OutputKind::LineImages) {
        WriteLineImages(page, outputs, path,
                        {settings.cropFormat, settings.overwritePictures, settings.pages}, *settings.pictures);
        return;
    }
    const std::string text = FormatLayoutFile(target.kind, outputs, std::chrono::system_clock::now());
    settings.pictures->Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             settings.overwritePictures);
}

} // namespace

void WritePageOutput(const KindTarget& target, const Image& page, const PageOutputs& outputs,
                     const PageSettings& settings)
{
    // The XML library and the encoders report a lack of memory as
    // std::bad_alloc; the page keeps its lines and says so in plain words.
    try {
        Write(target, page, outputs, settings);
    } catch (const std::bad_alloc& e) {
        throw Exception("Cannot write " + FirstFileName(target, outputs.pageNumber, settings.cropFormat)
                            + ": not enough memory",
                        e.what());
    }
}

} // namespace cli
