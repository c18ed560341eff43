#include "cli/OutputWriter.h"

#include "cli/LayoutOutputs.h"
#include "cli/LineCropOutputs.h"

#include "linefinder/Error.h"
#include "platform/core/Exception.h"

#include <chrono>
#include <new>
#include <span>

namespace cli {

namespace {

void Write(const PageOutput& output, const PagePixels& page, const linefinder::PageLines& found,
           const PageSettings& settings)
{
    if (output.kind == OutputKind::LineImages) {
        WriteLineImages(page(), found, output.path, {settings.cropFormat, settings.overwritePictures, settings.pages},
                        *settings.pictures);
        return;
    }
    const linefinder::LayoutOptions options{
        linefinder::ImageReferenceFor(found.fileName, output.path, settings.imageReference),
        std::chrono::system_clock::now()};
    const std::string text = FormatLayoutFile(output.kind, found, options);
    settings.pictures->Write(output.path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             settings.overwritePictures);
}

} // namespace

void WritePageOutput(const PageOutput& output, const PagePixels& page, const linefinder::PageLines& found,
                     const PageSettings& settings)
{
    // The encoders report a lack of memory as std::bad_alloc, the library's
    // layout writers as its Error; the page keeps its lines and says so in
    // plain words.
    try {
        Write(output, page, found, settings);
    } catch (const std::bad_alloc& e) {
        throw Exception(ErrorKind::CannotWrite, "Cannot write " + FirstFileName(output) + ": not enough memory", e.what());
    } catch (const linefinder::Error& e) {
        throw Exception(ErrorKind::CannotWrite, "Cannot write " + FirstFileName(output) + ": " + e.what(), e.Reason());
    }
}

} // namespace cli
