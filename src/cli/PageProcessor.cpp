#include "cli/PageProcessor.h"

#include "cli/AnnotationPicture.h"
#include "cli/JsonReport.h"
#include "cli/NewFile.h"
#include "cli/PngEncoder.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"

#include <exception>

namespace cli {

namespace {

PageOutcome FailedPage(const std::string& fileName, const std::string& message)
{
    return {FormatPageFailure(fileName, message), "linefinder-cli: " + fileName + ": " + message + "\n"};
}

PageOutcome AnalyseAndReport(const std::string& fileName, const PageSettings& settings,
                             const AnnotationTarget* picture)
{
    if (picture && !picture->clash.empty())
        throw Exception(picture->clash);
    TBitmap page;
    page.LoadFromFile(fileName);
    const analysis::PageAnalysis analysis = ::analysis::AnalysePage(page.Decoded(), settings.analysis);
    if (picture)
        WriteNewFile(picture->path, EncodePng(ComposeAnnotation(page, analysis)), settings.overwritePictures);
    return {FormatPageReport(fileName, analysis, settings.profile), {}};
}

} // namespace

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings, const AnnotationTarget* picture)
{
    try {
        return AnalyseAndReport(fileName, settings, picture);
    } catch (const Exception& e) {
        return FailedPage(fileName, e.Message());
    } catch (const std::exception& e) {
        return FailedPage(fileName, e.what());
    }
}

} // namespace cli
