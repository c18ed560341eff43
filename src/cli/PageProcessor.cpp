#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/OutputWriter.h"
#include "cli/PngEncoder.h"
#include "analysis/geometry/PageGeometry.h"
#include "linefinder/Error.h"
#include "linefinder/Json.h"
#include "linefinder/PageReader.h"
#include "platform/core/Exception.h"
#include "platform/graphics/PublicImage.h"

#include <exception>
#include <utility>
#include <new>
#include <optional>

namespace cli {

namespace {

// Which page of its file is processed: `number` is 1-based, and 0 for a
// file of one page.
struct PageName {
    std::string file;
    int number = 0;
};

// What a worker thread keeps from page to page, so that a batch does not
// take page-sized buffers from the system and give them back for each page.
struct PageWorkspace {
    linefinder::PageReader reader;
    Image page; // the page read, copied for the outputs drawn or cut from it
    AnnotationSurfaces surfaces;
    Picture picture;
    PngEncoder encoder;
};

PageWorkspace& ThisThreadsWorkspace()
{
    thread_local PageWorkspace workspace;
    return workspace;
}

// The text the user is shown for a failure, and the reason behind it for
// --verbose when the text does not carry it already. The system's reason
// for a file that cannot be opened is part of the text.
struct FailureText {
    std::string message;
    std::string reason;
};

FailureText Describe(const linefinder::Error& e)
{
    return {e.what(), e.Reason()};
}

FailureText Describe(const Exception& e)
{
    if (e.Reason().empty())
        return {e.Message(), {}};
    if (e.Message().starts_with("Cannot open file "))
        return {e.Message() + ": " + e.Reason(), {}};
    return {e.Message(), e.Reason()};
}

std::string StderrLine(const std::string& fileName, const FailureText& text, bool verbose)
{
    std::string line = "linefinder-cli: " + fileName + ": " + text.message;
    if (verbose && !text.reason.empty())
        line += " (" + text.reason + ")";
    return line + "\n";
}

std::string Named(const PageName& page)
{
    std::string name = page.file;
    if (page.number > 0)
        name.append(" (page ").append(std::to_string(page.number)).append(")");
    return name;
}

PageOutcome FailedPage(const PageName& page, const FailureText& text, bool verbose)
{
    return {linefinder::ToJsonFailure(page.file, page.number, text.message) + "\n", StderrLine(Named(page), text, verbose),
            {1, 0, 1, 0}};
}

// Refusals are decided before the page is analysed, so that they cost
// nothing: page `pageNumber` of its file (0: a file of one page).
void CheckOutputNames(const PageTargets* targets, int pageNumber, const PageSettings& settings)
{
    if (!targets)
        return;
    for (const KindTarget& target : *targets) {
        if (!target.target.refusal.empty())
            throw Exception(target.target.refusal);
        const std::string name = FirstFileName(target, pageNumber, settings.cropFormat);
        if (settings.pictures && !settings.pictures->Claim(name))
            throw Exception(name + " is also the name of another page's output in this batch");
        if (!settings.overwritePictures && NameExists(name))
            throw Exception(name + " already exists (--force overwrites it)");
    }
}

// Writes the page's picture, layout files and line images; each that cannot
// be written adds to the returned warning and to `stderrText`, and the
// others are still written.
std::string WriteOutputs(const PageTargets* targets, const PageName& page, const linefinder::PageLines& found,
                         const PageSettings& settings, PageWorkspace& workspace, std::string& stderrText)
{
    if (!targets)
        return {};
    // The pixels are copied once, for the first output drawn or cut from them.
    bool copied = false;
    const PagePixels pixels = [&]() -> const Image& {
        if (!std::exchange(copied, true))
            CopyInto(workspace.reader.View(), workspace.page);
        return workspace.page;
    };
    std::string warning;
    for (const KindTarget& target : *targets) {
        try {
            if (target.kind == OutputKind::Picture) {
                ComposeAnnotation(pixels(), found, workspace.surfaces, workspace.picture);
                settings.pictures->Write(FirstFileName(target, page.number, settings.cropFormat),
                                         workspace.encoder.Encode(workspace.picture), settings.overwritePictures);
            } else {
                WritePageOutput(target, pixels, found, page.number, settings);
            }
        } catch (const Exception& e) {
            const FailureText text = Describe(e);
            warning += (warning.empty() ? "" : "; ") + text.message;
            stderrText += StderrLine(Named(page), text, settings.verbose);
        }
    }
    return warning;
}

// Analyses and reports the page read, and writes its outputs.
PageOutcome AnalyseRead(const PageName& page, const PageSettings& settings, const PageTargets* targets)
{
    PageWorkspace& workspace = ThisThreadsWorkspace();
    linefinder::PageLines found = workspace.reader.FindLines(settings.analysis);
    if (IsStdin(page.file))
        found.fileName = StdinOutputName;
    // Every warning, as every error, is said on stderr too: lines dropped
    // past the limit, and each output file not written.
    std::string err = found.dropped ? StderrLine(Named(page), {DroppedLinesMessage, {}}, settings.verbose) : "";
    const std::string problem = WriteOutputs(targets, page, found, settings, workspace, err);
    const linefinder::JsonOptions report{page.file, page.number, settings.profile, problem};
    const bool warned = found.dropped || !problem.empty();
    return {linefinder::ToJson(found, report) + "\n", err, {1, found.lines.size(), 0, warned ? 1u : 0u}};
}

// Runs one step of a page, its failure the page's error line.
template <typename Step>
PageOutcome Guarded(const PageName& page, bool verbose, Step step)
{
    // No internal exception name reaches the user: those go to the reason.
    try {
        return step();
    } catch (const linefinder::Error& e) {
        return FailedPage(page, Describe(e), verbose);
    } catch (const Exception& e) {
        return FailedPage(page, Describe(e), verbose);
    } catch (const std::bad_alloc& e) {
        return FailedPage(page, {"Not enough memory for the page", e.what()}, verbose);
    } catch (const std::exception& e) {
        return FailedPage(page, {"Cannot analyse the page", e.what()}, verbose);
    }
}

} // namespace

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings, const PageTargets* targets)
{
    linefinder::PageReader& reader = ThisThreadsWorkspace().reader;
    int count = 0;
    const PageName file{fileName, 0};
    PageOutcome opened = Guarded(file, settings.verbose, [&] {
        CheckOutputNames(targets, 0, settings);
        reader.SetOptions(settings.reading);
        count = reader.Open(IsStdin(fileName) ? "/dev/stdin" : fileName);
        if (count == 1) {
            reader.Read(0);
            return AnalyseRead(file, settings, targets);
        }
        return PageOutcome{};
    });
    if (count <= 1)
        return opened;

    PageOutcome all;
    for (int i = 0; i < count; ++i) {
        const PageName page{fileName, i + 1};
        PageOutcome outcome = Guarded(page, settings.verbose, [&] {
            CheckOutputNames(targets, page.number, settings);
            reader.Read(i);
            return AnalyseRead(page, settings, targets);
        });
        all.out += outcome.out;
        all.err += outcome.err;
        all.counts += outcome.counts;
    }
    return all;
}

} // namespace cli
