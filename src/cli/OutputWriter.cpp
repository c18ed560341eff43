#include "cli/OutputWriter.h"

#include "cli/LayoutOutputs.h"
#include "cli/LineCropOutputs.h"

#include "linefinder/Error.h"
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

void Write(const KindTarget& target, const PagePixels& page, const linefinder::PageLines& found, int pageNumber,
           const PageSettings& settings)
{
    const std::string path = PathOfPage(target.target.path, SuffixOf(target.kind, settings.cropFormat), pageNumber);
    if (target.kind == OutputKind::LineImages) {
        WriteLineImages(page(), found, path,
                        {settings.cropFormat, settings.overwritePictures, settings.pages}, *settings.pictures);
        return;
    }
    const linefinder::LayoutOptions options{
        linefinder::ImageReferenceFor(found.fileName, path, settings.imageReference), std::chrono::system_clock::now()};
    const std::string text = FormatLayoutFile(target.kind, found, options);
    settings.pictures->Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             settings.overwritePictures);
}

} // namespace

void WritePageOutput(const KindTarget& target, const PagePixels& page, const linefinder::PageLines& found,
                     int pageNumber, const PageSettings& settings)
{
    // The encoders report a lack of memory as std::bad_alloc, the library's
    // layout writers as its Error; the page keeps its lines and says so in
    // plain words.
    try {
        Write(target, page, found, pageNumber, settings);
    } catch (const std::bad_alloc& e) {
        throw Exception("Cannot write " + FirstFileName(target, pageNumber, settings.cropFormat) + ": not enough memory",
                        e.what());
    } catch (const linefinder::Error& e) {
        throw Exception("Cannot write " + FirstFileName(target, pageNumber, settings.cropFormat) + ": " + e.what(),
                        e.Reason());
    }
}

} // namespace cli
