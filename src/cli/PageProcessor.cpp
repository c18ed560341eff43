#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/JsonReport.h"
#include "cli/PngEncoder.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "analysis/ScanInput.h"

#include <algorithm>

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
    std::vector<std::uint8_t> grey;  // the scan analysis's grey plane, when converted
    analysis::InkPlane plane;        // the analysis bytes auto decides on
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

// Refusals are decided before the page is loaded, so that they cost nothing.
void CheckPictureName(const AnnotationTarget& picture, bool overwrite)
{
    if (!picture.refusal.empty())
        throw Exception(picture.refusal);
    if (!overwrite && NameExists(picture.path))
        throw Exception(picture.path + " already exists (--force overwrites it)");
}

// Auto's choice on the analysis bytes of the region the exact analysis reads.
bool PrefersExact(const Image& image, const analysis::AnalysisSettings& settings, PageWorkspace& workspace)
{
    const analysis::InkPlane& plane = analysis::InkBytes(image, workspace.plane);
    return settings.wholePage ? analysis::PrefersExactAnalysis(plane, plane.Width(), plane.Height())
                              : analysis::PrefersExactAnalysis(plane, PageWidth, PageHeight);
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

// The picture of the page into workspace.picture, and why it could not be
// written when it could not.
template <typename ComposeStep>
std::string WritePicture(const AnnotationTarget* picture, const PageSettings& settings, PageWorkspace& workspace,
                         ComposeStep compose, std::string& stderrText, const PageName& page)
{
    if (!picture)
        return {};
    try {
        compose();
        settings.pictures->Write(picture->path, workspace.encoder.Encode(workspace.picture),
                                 settings.overwritePictures);
    } catch (const Exception& e) {
        const FailureText text = Describe(e);
        stderrText = StderrLine(Named(page), text, settings.verbose);
        return text.message;
    }
    return {};
}

// Analyses and reports the page loaded in the workspace.
PageOutcome AnalyseLoaded(const PageName& page, const PageSettings& settings, const AnnotationTarget* picture)
{
    PageWorkspace& workspace = ThisThreadsWorkspace();
    const Image& image = workspace.page.Decoded();
    const bool exact = settings.method == AnalysisMethod::Exact ||
                       (settings.method == AnalysisMethod::Auto && PrefersExact(image, settings.analysis, workspace));
    std::string err;
    if (exact) {
        const analysis::PageAnalysis analysis = ::analysis::AnalysePage(image, settings.analysis);
        const std::string problem = WritePicture(picture, settings, workspace, [&] {
            ComposeAnnotation(workspace.page, analysis, workspace.surfaces, workspace.picture);
        }, err, page);
        return {FormatPageReport(page, analysis, settings.profile, problem), err, !problem.empty()};
    }
    const scan::GreyView grey = analysis::GreyPlane(image, workspace.grey);
    const scan::ScanResult result = scan::AnalyseScan(grey, settings.scanThreshold);
    std::optional<std::vector<std::int32_t>> counts;
    if (settings.profile)
        counts = ScanRowCounts(grey);
    const std::string problem = WritePicture(picture, settings, workspace, [&] {
        ComposeScanAnnotation(workspace.page, result, workspace.surfaces, workspace.picture);
    }, err, page);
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

// The picture of page `number` of a multi-page file: <name>-<N>.png.
AnnotationTarget PagePicture(const AnnotationTarget& picture, int number)
{
    AnnotationTarget target = picture;
    const std::string suffix = ".png";
    if (target.path.ends_with(suffix))
        target.path.resize(target.path.size() - suffix.size());
    target.path.append("-").append(std::to_string(number)).append(suffix);
    return target;
}

} // namespace

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings, const AnnotationTarget* picture)
{
    TBitmap& bitmap = ThisThreadsWorkspace().page;
    int count = 0;
    const PageName file{fileName, 0};
    PageOutcome opened = Guarded(file, settings.verbose, [&] {
        if (picture)
            CheckPictureName(*picture, settings.overwritePictures);
        count = bitmap.OpenPages(fileName);
        if (count == 1) {
            bitmap.LoadPage(0);
            return AnalyseLoaded(file, settings, picture);
        }
        return PageOutcome{};
    });
    if (count <= 1)
        return opened;

    PageOutcome all;
    for (int i = 0; i < count; ++i) {
        const PageName page{fileName, i + 1};
        const std::optional<AnnotationTarget> target =
            picture ? std::optional(PagePicture(*picture, i + 1)) : std::nullopt;
        PageOutcome outcome = Guarded(page, settings.verbose, [&] {
            if (target)
                CheckPictureName(*target, settings.overwritePictures);
            bitmap.LoadPage(i);
            return AnalyseLoaded(page, settings, target ? &*target : nullptr);
        });
        all.out += outcome.out;
        all.err += outcome.err;
        all.failed = all.failed || outcome.failed;
    }
    return all;
}

} // namespace cli
