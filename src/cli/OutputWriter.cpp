/*
 * Writes one page's layout files or line images, and a file's hOCR document, through the shared
 * OutputFiles. Translated runs each write and rethrows its memory failures and linefinder errors
 * as CannotWrite Exceptions that name the file. The replace flag and crop format come from
 * PageSettings.
 */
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

void WriteText(const std::string& path, const std::string& text, const PageSettings& settings)
{
    // Passes the string's characters as raw bytes. The write is atomic, and the settings decide
    // whether it may replace an existing name.
    settings.outputFiles->Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                settings.replaceExisting);
}

void Write(const PageOutput& output, const linefinder::ImageView& page, const linefinder::PageLines& found,
           const PageSettings& settings)
{
    if (output.kind == OutputKind::LineImages) {
        // Line images take their own path, getting the crop format, the replace flag and the input
        // pages.
        WriteLineImages(page, found, output.path, {settings.cropFormat, settings.replaceExisting, settings.pages},
                        *settings.outputFiles);
        return;
    }
    // Each layout file gets an image reference worked out from the page's file name, the output
    // path and the chosen style, together with the current time.
    const linefinder::LayoutOptions options{
        linefinder::ImageReferenceFor(found.facts.fileName, output.path, settings.imageReference),
        std::chrono::system_clock::now()};
    WriteText(output.path, FormatLayoutFile(output.kind, found, options), settings);
}

// Runs `write`; where it fails, the page keeps its lines and says in plain
// words why `name` is not written, a lack of memory included.
template <class Write>
void Translated(const std::string& name, Write write)
{
    const auto cannotWrite = [&](const std::string& why, const std::string& reason) {
        return Exception(ErrorKind::CannotWrite, "Cannot write " + name + ": " + why, reason);
    };
    try {
        // An Exception thrown inside is not caught here and passes through unchanged.
        write();
    } catch (const std::bad_alloc& e) {
        throw cannotWrite("not enough memory", e.what());
    } catch (const linefinder::Error& e) {
        // An out-of-memory linefinder error is reported like bad_alloc; any other error keeps its
        // own text as the reason.
        if (e.Kind() == linefinder::ErrorKind::OutOfMemory)
            throw cannotWrite("not enough memory", e.Reason());
        throw cannotWrite(e.what(), e.Reason());
    }
}

} // namespace

void WritePageOutput(const PageOutput& output, const linefinder::ImageView& page, const linefinder::PageLines& found,
                     const PageSettings& settings)
{
    // A failure is named by FirstFileName, so for line images it names the pattern's first image.
    Translated(FirstFileName(output), [&] { Write(output, page, found, settings); });
}

void WriteFileHocr(const std::string& path, const std::vector<linefinder::FilePage>& pages,
                   const PageSettings& settings)
{
    Translated(path, [&] {
        // Reads pages.front(), so it needs at least one page.
        const linefinder::LayoutOptions options{
            linefinder::ImageReferenceFor(pages.front().page->facts.fileName, path, settings.imageReference),
            std::chrono::system_clock::now()};
        WriteText(path, linefinder::ToHocr(pages, options), settings);
    });
}

} // namespace cli
