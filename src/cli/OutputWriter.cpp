#include "cli/OutputWriter.h"

#include "cli/LayoutOutputs.h"
#include "cli/LineCropOutputs.h"

#include "platform/core/Exception.h"

#include <chrono>
#include <new>
#include <span>

namespace cli {

std::string FirstFileName(const KindTarget& target)
{
    return target.kind == OutputKind::LineImages ? LineImagePath(target.target.path, 0) : target.target.path;
}

namespace {

void Write(const KindTarget& target, const Image& page, const PageOutputs& outputs, const PageSettings& settings)
{
    if (target.kind == OutputKind::LineImages) {
        WriteLineImages(page, outputs, target.target.path,
                        {settings.cropFormat, settings.overwritePictures, settings.pages}, *settings.pictures);
        return;
    }
    const std::string text = FormatLayoutFile(target.kind, outputs, std::chrono::system_clock::now());
    settings.pictures->Write(target.target.path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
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
        throw Exception("Cannot write " + FirstFileName(target) + ": not enough memory", e.what());
    }
}

} // namespace cli
