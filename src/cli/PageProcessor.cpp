#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/JsonReport.h"
#include "cli/OutputWriter.h"
#include "cli/PageOutputs.h"
#include "cli/PngEncoder.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "analysis/ScanInput.h"

#include <algorithm>

#include <exception>
#include <new>
#include <optional>

namespace cli {

namespace {

// What a worker thread keeps from page to page, so that a batch does not
// take page-sized buffers from the system and give them back for each page.
struct PageWorkspace {
    TBitmap page;
    AnnotationSurfaces surfaces;
    Picture picture;
    PngEncoder encoder;
    std::vector<std::uint8_t> grey;  // the scan analysis's grey plane, when converted
    analysis::InkPlane plane;        // the analysis bytes: auto decides on them, the exact analysis reads them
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

std::string Named(const PageName& page)
{
    std::string name = page.file;
    if (page.number > 0)
        name.append(" (page ").append(std::to_string(page.number)).append(")");
    return name;
}

PageOutcome FailedPage(const PageName& page, const FailureText& text, bool verbose)
{
    return {FormatPageFailure(page, text.message), StderrLine(Named(page), text, verbose), true};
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

// The ink count of every row of the scan analysis's ink.
std::vector<std::int32_t> ScanRowCounts(const scan::GreyView& grey)
{
    const std::vector<std::uint8_t> ink = scan::InkBytes(grey);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(grey.height));
    const auto width = static_cast<std::ptrdiff_t>(grey.width);
    for (int y = 0; y < grey.height; ++y) {
        const auto row = ink.begin() + width * y;
        counts[static_cast<std::size_t>(y)] = static_cast<std::int32_t>(std::count(row, row + width, 0));
    }
    return counts;
}

// Writes the page's picture, layout files and line images; each that cannot
// be written adds to the returned warning and to `stderrText`, and the
// others are still written.
template <typename ComposeStep, typename OutputsStep>
std::string WriteOutputs(const PageTargets* targets, const PageName& page, const PageSettings& settings,
                         PageWorkspace& workspace, ComposeStep compose, OutputsStep outputsOf,
                         std::string& stderrText)
{
    if (!targets)
        return {};
    std::string warning;
    std::optional<PageOutputs> outputs;
    for (const KindTarget& target : *targets) {
        try {
            if (target.kind == OutputKind::Picture) {
                compose();
                settings.pictures->Write(FirstFileName(target, page.number, settings.cropFormat),
                                         workspace.encoder.Encode(workspace.picture), settings.overwritePictures);
                continue;
            }
            if (!outputs)
                outputs = outputsOf();
            WritePageOutput(target, workspace.page.Decoded(), *outputs, settings);
        } catch (const Exception& e) {
            const FailureText text = Describe(e);
            warning += (warning.empty() ? "" : "; ") + text.message;
            stderrText += StderrLine(Named(page), text, settings.verbose);
        }
    }
    return warning;
}

// Analyses and reports the page loaded in the workspace.
PageOutcome AnalyseLoaded(const PageName& page, const PageSettings& settings, const PageTargets* targets)
{
    PageWorkspace& workspace = ThisThreadsWorkspace();
    const Image& image = workspace.page.Decoded();
    std::string err;
    // The analysis bytes are made once: auto decides on them, and the exact
    // analysis reads them.
    const analysis::InkPlane* plane =
        settings.method == AnalysisMethod::Scan ? nullptr : &analysis::InkBytes(image, workspace.plane);
    const bool exact = settings.method == AnalysisMethod::Exact ||
                       (plane && analysis::PrefersExactAnalysis(*plane, settings.analysis.wholePage));
    if (exact) {
        const analysis::PageAnalysis analysis = ::analysis::AnalysePage(*plane, settings.analysis);
        const std::string problem = WriteOutputs(
            targets, page, settings, workspace,
            [&] { ComposeAnnotation(workspace.page, analysis, workspace.surfaces, workspace.picture); },
            [&] { return OutputsOf(page.file, page.number, image, analysis); }, err);
        return {FormatPageReport(page, analysis, settings.profile, problem), err, !problem.empty()};
    }
    const scan::GreyView grey = analysis::GreyPlane(image, workspace.grey);
    const scan::ScanResult result = scan::AnalyseScan(grey, settings.scanThreshold);
    std::optional<std::vector<std::int32_t>> counts;
    if (settings.profile)
        counts = ScanRowCounts(grey);
    const std::string problem = WriteOutputs(
        targets, page, settings, workspace,
        [&] { ComposeScanAnnotation(workspace.page, result, workspace.surfaces, workspace.picture); },
        [&] { return OutputsOf(page.file, page.number, image, result); }, err);
    return {FormatScanReport(page, result, counts ? &*counts : nullptr, problem), err, !problem.empty()};
}

// Runs one step of a page, its failure the page's error line.
template <typename Step>
PageOutcome Guarded(const PageName& page, bool verbose, Step step)
{
    // No internal exception name reaches the user: those go to the reason.
    try {
        return step();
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
    TBitmap& bitmap = ThisThreadsWorkspace().page;
    int count = 0;
    const PageName file{fileName, 0};
    PageOutcome opened = Guarded(file, settings.verbose, [&] {
        CheckOutputNames(targets, 0, settings);
        count = bitmap.OpenPages(fileName);
        if (count == 1) {
            bitmap.LoadPage(0);
            return AnalyseLoaded(file, settings, targets);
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
            bitmap.LoadPage(i);
            return AnalyseLoaded(page, settings, targets);
        });
        all.out += outcome.out;
        all.err += outcome.err;
        all.failed = all.failed || outcome.failed;
    }
    return all;
}

} // namespace cli
