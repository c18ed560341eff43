#include "cli/PageProcessor.h"

#include "cli/JsonReport.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"

#include <exception>

namespace cli {

PageOutcome FailedPage(const std::string& fileName, const std::string& message)
{
    return {FormatPageFailure(fileName, message), "linefinder-cli: " + fileName + ": " + message + "\n", true};
}

PageOutcome ProcessPage(const std::string& fileName, const PageSettings& settings)
{
    try {
        TBitmap page;
        page.LoadFromFile(fileName);
        const PageAnalysis analysis = AnalysePage(page, settings.analysis);
        return {FormatPageReport(fileName, analysis, settings.profile), {}, false};
    } catch (const Exception& e) {
        return FailedPage(fileName, e.Message());
    } catch (const std::exception& e) {
        return FailedPage(fileName, e.what());
    }
}

} // namespace cli
