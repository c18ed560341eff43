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

void Write(const PageOutput& output, const linefinder::ImageView& page, const linefinder::PageLines& found,
           const PageSettings& settings)
{
    if (output.kind == OutputKind::LineImages) {
        WriteLineImages(page, found, output.path, {settings.cropFormat, settings.replaceExisting, settings.pages},
                        *settings.outputFiles);
        return;
    }
    const linefinder::LayoutOptions options{
        linefinder::ImageReferenceFor(found.fileName, output.path, settings.imageReference),
        std::chrono::system_clock::now()};
    const std::string text = FormatLayoutFile(output.kind, found, options);
    settings.outputFiles->Write(output.path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             settings.replaceExisting);
}

} // namespace

void WritePageOutput(const PageOutput& output, const linefinder::ImageView& page, const linefinder::PageLines& found,
                     const PageSettings& settings)
{
    // The page keeps its lines and says in plain words why the file is not
    // written, a lack of memory included.
    const auto cannotWrite = [&](const std::string& why, const std::string& reason) {
        return Exception(ErrorKind::CannotWrite, "Cannot write " + FirstFileName(output) + ": " + why, reason);
    };
    try {
        Write(output, page, found, settings);
    } catch (const std::bad_alloc& e) {
        throw cannotWrite("not enough memory", e.what());
    } catch (const linefinder::Error& e) {
        if (e.Kind() == linefinder::ErrorKind::OutOfMemory)
            throw cannotWrite("not enough memory", e.Reason());
        throw cannotWrite(e.what(), e.Reason());
    }
}

} // namespace cli
