#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/JsonReport.h"
#include "cli/PngEncoder.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"

#include <exception>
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
void CheckPictureName(const AnnotationTarget& picture, bool overwrite)
{
    if (!picture.refusal.empty())
        throw Exception(picture.refusal);
    if (!overwrite && NameExists(picture.path))
        throw Exception(picture.path + " already exists (--force overwrites it)");
}

PageOutcome AnalyseAndReport(const std::string& fileName, const PageSettings& settings,
                             const AnnotationTarget* picture)
{
    if (picture)
        CheckPictureName(*picture, settings.overwritePictures);
    PageWorkspace& workspace = ThisThreadsWorkspace();
    workspace.page.LoadFromFile(fileName);
    const analysis::PageAnalysis analysis = ::analysis::AnalysePage(workspace.page.Decoded(), settings.analysis);
    if (!picture)
        return {FormatPageReport(fileName, analysis, settings.profile), {}, false};

    try {
        ComposeAnnotation(workspace.page, analysis, workspace.surfaces, workspace.picture);
        settings.pictures->Write(picture->path, workspace.encoder.Encode(workspace.picture),
                                 settings.overwritePictures);
    } catch (const Exception& e) {
        const FailureText text = Describe(e);
        return {FormatPageReport(fileName, analysis, settings.profile, text.message),
                StderrLine(fileName, text, settings.verbose), true};
    }
    return {FormatPageReport(fileName, analysis, settings.profile), {}, false};
}

} // namespace

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings, const AnnotationTarget* picture)
{
    // No internal exception name reaches the user: those go to the reason.
    try {
        return AnalyseAndReport(fileName, settings, picture);
    } catch (const Exception& e) {
        return FailedPage(fileName, Describe(e), settings.verbose);
    } catch (const std::bad_alloc& e) {
        return FailedPage(fileName, {"Not enough memory for the page", e.what()}, settings.verbose);
    } catch (const std::exception& e) {
        return FailedPage(fileName, {"Cannot analyse the page", e.what()}, settings.verbose);
    }
}

} // namespace cli
