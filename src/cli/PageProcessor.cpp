#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/JsonReport.h"
#include "cli/OutputWriter.h"
#include "cli/PageOutputs.h"
#include "cli/PngEncoder.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"

#include <exception>
#include <optional>
#include <new>

namespace cli {

namespace {

// What a worker thread keeps from page to page, so that a batch does not
// take page-sized buffers from the system and give them back for each page.
struct PageWorkspace {
    TBitmap page;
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

PageOutcome FailedPage(const std::string& fileName, const FailureText& text, bool verbose)
{
    return {FormatPageFailure(fileName, text.message), StderrLine(fileName, text, verbose), true};
}

// Refusals are decided before the page is loaded, so that they cost nothing.
void CheckOutputNames(const PageTargets& targets, bool overwrite, CropFormat cropFormat)
{
    for (const KindTarget& target : targets) {
        if (!target.target.refusal.empty())
            throw Exception(target.target.refusal);
        const std::string name = FirstFileName(target, 0, cropFormat);
        if (!overwrite && NameExists(name))
            throw Exception(name + " already exists (--force overwrites it)");
    }
}

PageOutcome AnalyseAndReport(const std::string& fileName, const PageSettings& settings, const PageTargets* targets)
{
    if (targets)
        CheckOutputNames(*targets, settings.overwritePictures, settings.cropFormat);
    PageWorkspace& workspace = ThisThreadsWorkspace();
    workspace.page.LoadFromFile(fileName);
    const analysis::PageAnalysis analysis = ::analysis::AnalysePage(workspace.page.Decoded(), settings.analysis);
    if (!targets)
        return {FormatPageReport(fileName, analysis, settings.profile), {}, false};

    // Each output that cannot be written is a warning of its own; the others
    // are still written.
    std::string warning;
    std::string err;
    std::optional<PageOutputs> outputs;
    for (const KindTarget& target : *targets) {
        try {
            if (target.kind == OutputKind::Picture) {
                ComposeAnnotation(workspace.page, analysis, workspace.surfaces, workspace.picture);
                settings.pictures->Write(target.target.path, workspace.encoder.Encode(workspace.picture),
                                         settings.overwritePictures);
                continue;
            }
            if (!outputs)
                outputs = OutputsOf(fileName, workspace.page.Decoded(), analysis);
            WritePageOutput(target, workspace.page.Decoded(), *outputs, settings);
        } catch (const Exception& e) {
            const FailureText text = Describe(e);
            warning += (warning.empty() ? "" : "; ") + text.message;
            err += StderrLine(fileName, text, settings.verbose);
        }
    }
    return {FormatPageReport(fileName, analysis, settings.profile, warning), err, !err.empty()};
}

} // namespace

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings, const PageTargets* targets)
{
    // No internal exception name reaches the user: those go to the reason.
    try {
        return AnalyseAndReport(fileName, settings, targets);
    } catch (const Exception& e) {
        return FailedPage(fileName, Describe(e), settings.verbose);
    } catch (const std::bad_alloc& e) {
        return FailedPage(fileName, {"Not enough memory for the page", e.what()}, settings.verbose);
    } catch (const std::exception& e) {
        return FailedPage(fileName, {"Cannot analyse the page", e.what()}, settings.verbose);
    }
}

} // namespace cli
