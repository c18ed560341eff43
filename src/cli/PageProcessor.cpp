#include "cli/PageProcessor.h"

#include "cli/FileHocr.h"
#include "cli/OutputWriter.h"
#include "analysis/geometry/PageGeometry.h"
#include "linefinder/Error.h"
#include "linefinder/Json.h"
#include "linefinder/PageReader.h"
#include "linefinder/Pictures.h"
#include "platform/core/Failures.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <utility>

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
constexpr std::size_t NoFile = static_cast<std::size_t>(-1);

struct PageWorkspace {
    linefinder::PageReader reader;
    std::size_t openFile = NoFile; // the batch's file that `reader` has open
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
    return {UserText(e), ReasonApart(e)};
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

// The refusal of each page's outputs (empty: none) of a file of `count`
// pages, once its claims are made in its turn. A page refused for a name
// that is a page or another's claims nothing.
std::vector<std::string> ClaimOutputs(const std::string& path, std::size_t index, int count,
                                      const PageSettings& settings)
{
    std::vector<std::string> refusals;
    if (settings.outputs.empty())
        return refusals;
    refusals.resize(static_cast<std::size_t>(count));
    // Each kind's name for a file of one page, and its real name: those of
    // a page of several differ only at the end.
    struct KindName {
        PageOutput output;
        std::string real;
        std::string suffix;
    };
    std::vector<KindName> kinds;
    const bool mayClash = settings.claims->MayClash(index);
    for (PageOutput& output : OutputsOfPage(path, 0, settings.outputs, settings.cropFormat)) {
        std::string real = mayClash ? RealName(output.path) : std::string();
        std::string suffix = SuffixOf(output.kind, settings.cropFormat);
        kinds.push_back({std::move(output), std::move(real), std::move(suffix)});
    }
    // A file output (hOCR of several pages) is the first page's to claim.
    const auto number = [&](const KindName& kind, std::size_t page) {
        return count > 1 && !IsFileOutput(kind.output.kind) ? static_cast<int>(page) + 1 : 0;
    };
    const auto owns = [](const KindName& kind, std::size_t page) { return page == 0 || !IsFileOutput(kind.output.kind); };
    const auto pageOutput = [&](const KindName& kind, std::size_t page) {
        return PageOutput{kind.output.kind, PathOfPage(kind.output.path, kind.suffix, number(kind, page))};
    };
    const auto refusal = [](OutputKind kind, const std::string& name, const std::string& why) {
        return std::string(LabelOf(kind)) + " " + name + why;
    };
    // A name that is a page, known from the start, refuses the page before
    // it claims anything.
    for (std::size_t page = 0; page < refusals.size(); ++page) {
        for (std::size_t k = 0; k < kinds.size() && refusals[page].empty(); ++k) {
            if (!owns(kinds[k], page))
                continue;
            const std::string first = FirstFileName(pageOutput(kinds[k], page));
            if (const std::string* input = settings.pages->PageAt(first))
                refusals[page] = refusal(kinds[k].output.kind, first, " would replace the page " + *input);
        }
    }
    if (mayClash) {
        OutputClaims::Turn turn(*settings.claims, index);
        for (std::size_t page = 0; page < refusals.size(); ++page) {
            if (!refusals[page].empty())
                continue;
            std::vector<OutputClaims::Name> names;
            for (std::size_t k = 0; k < kinds.size() && refusals[page].empty(); ++k) {
                if (!owns(kinds[k], page))
                    continue;
                names.push_back({PathOfPage(kinds[k].real, kinds[k].suffix, number(kinds[k], page)),
                                 kinds[k].output.kind == OutputKind::LineImages});
                if (const std::string holder = turn.Holder(names.back()); !holder.empty())
                    refusals[page] = refusal(kinds[k].output.kind, pageOutput(kinds[k], page).path, holder);
            }
            if (refusals[page].empty())
                for (const OutputClaims::Name& name : names)
                    turn.Claim(name);
        }
    }
    // No earlier page writes a name this one claims: what exists was there.
    for (std::size_t page = 0; page < refusals.size(); ++page) {
        for (std::size_t k = 0; k < kinds.size() && refusals[page].empty(); ++k) {
            if (!owns(kinds[k], page))
                continue;
            const std::string first = FirstFileName(pageOutput(kinds[k], page));
            if (!settings.replaceExisting && NameExists(first))
                refusals[page] = AlreadyExists(first);
        }
    }
    return refusals;
}

// Writes the page's picture, layout files and line images; each that cannot
// be written adds to the returned warning and to `stderrText`, and the
// others are still written.
std::string WriteOutputs(const std::vector<PageOutput>& outputs, const PageName& page,
                         const linefinder::PageLines& found, const PageSettings& settings, PageWorkspace& workspace,
                         std::string& stderrText)
{
    const linefinder::ImageView pixels = workspace.reader.View();
    std::string warning;
    const auto warn = [&](const FailureText& text) {
        warning += (warning.empty() ? "" : "; ") + text.message;
        stderrText += StderrLine(Named(page), text, settings.verbose);
    };
    for (const PageOutput& output : outputs) {
        try {
            if (output.kind == OutputKind::Picture)
                settings.outputFiles->Write(output.path, linefinder::AnnotationPng(pixels, found),
                                         settings.replaceExisting);
            else
                WritePageOutput(output, pixels, found, settings);
        } catch (const Exception& e) {
            warn(Describe(e));
        } catch (const linefinder::Error& e) {
            // A picture that cannot be drawn for want of memory fails its
            // page; one that cannot be encoded is a warning.
            if (e.Kind() == linefinder::ErrorKind::OutOfMemory)
                throw;
            warn(Describe(e));
        }
    }
    return warning;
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
        return FailedPage(page, Describe(OutOfMemory(e.what())), verbose);
    } catch (const std::exception& e) {
        return FailedPage(page, Describe(InternalFailure(e.what())), verbose);
    }
}

// Opens the file in `reader` with the reading options; "-" is standard input.
int OpenIn(linefinder::PageReader& reader, const std::string& path, const PageSettings& settings)
{
    reader.SetOptions(settings.reading);
    return reader.Open(IsStdin(path) ? "/dev/stdin" : path);
}

// A file opened, shared by the threads that work on its pages.
struct FileJob {
    const std::string& path;
    std::size_t index;
    int count;
    std::vector<std::string> refusals; // per page, when outputs are written
    // The hOCR document of a file of several pages, where its first page
    // claimed it.
    std::unique_ptr<FileHocr> hocr;
};

// The outputs each page writes itself: of a file of several, not the file's.
std::vector<PageOutput> PageWritten(const FileJob& file, int number, const PageSettings& settings)
{
    std::vector<PageOutput> outputs = OutputsOfPage(file.path, number, settings.outputs, settings.cropFormat);
    if (file.count > 1)
        std::erase_if(outputs, [](const PageOutput& output) { return IsFileOutput(output.kind); });
    return outputs;
}

// Reads, analyses and reports page `page` (0-based) of the file, and writes
// its outputs.
PageOutcome RunPage(const FileJob& file, int page, const PageSettings& settings)
{
    const PageName name{file.path, file.count > 1 ? page + 1 : 0};
    bool kept = false; // the page's results, or its failure, given to the file's document
    const auto keep = [&](std::optional<linefinder::PageLines> found, std::string& problem, std::string& err) {
        kept = true;
        try {
            file.hocr->Keep(page, std::move(found), settings);
        } catch (const Exception& e) {
            const FailureText text = Describe(e);
            problem += (problem.empty() ? "" : "; ") + text.message;
            err += StderrLine(Named(name), text, settings.verbose);
        }
    };
    PageOutcome outcome = Guarded(name, settings.verbose, [&] {
        if (!file.refusals.empty() && !file.refusals[static_cast<std::size_t>(page)].empty())
            throw Exception(ErrorKind::CannotWrite, file.refusals[static_cast<std::size_t>(page)]);
        PageWorkspace& workspace = ThisThreadsWorkspace();
        if (workspace.openFile != file.index) {
            workspace.openFile = NoFile;
            if (OpenIn(workspace.reader, file.path, settings) != file.count)
                throw Exception(ErrorKind::Internal, "The file changed while it was read", "its number of pages is not the same");
            workspace.openFile = file.index;
        }
        workspace.reader.Read(page);
        linefinder::PageLines found = workspace.reader.FindLines(settings.analysis);
        if (IsStdin(file.path))
            found.facts.fileName = StdinOutputName;
        // Every warning, as every error, is said on stderr too: lines dropped
        // past the limit, and each output file not written.
        std::string err = found.dropped ? StderrLine(Named(name), {DroppedLinesMessage, {}}, settings.verbose) : "";
        std::string problem = WriteOutputs(PageWritten(file, name.number, settings), name, found, settings, workspace, err);
        if (file.hocr)
            keep(found, problem, err);
        const linefinder::JsonOptions report{name.file, settings.profile, problem};
        const bool warned = found.dropped || !problem.empty();
        return PageOutcome{linefinder::ToJson(found, report) + "\n", err, {1, found.lines.size(), 0, warned ? 1u : 0u}};
    });
    if (file.hocr && !kept) {
        std::string unused;
        keep(std::nullopt, unused, outcome.err);
    }
    return outcome;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

OpenedFile OpenPageFile(const std::vector<std::string>& files, std::size_t index, const PageSettings& settings)
{
    const std::string& path = files[index];
    PageWorkspace& workspace = ThisThreadsWorkspace();
    int count = 0;
    PageOutcome failure = Guarded({path, 0}, settings.verbose, [&] {
        workspace.openFile = NoFile;
        count = OpenIn(workspace.reader, path, settings);
        workspace.openFile = index;
        return PageOutcome{};
    });
    if (count < 1) {
        // A file that cannot be opened claims the names of a file of one
        // page: one refused is its failure, as it is before any page is read.
        const std::vector<std::string> refusals = ClaimOutputs(path, index, 1, settings);
        if (!refusals.empty() && !refusals[0].empty())
            failure = FailedPage({path, 0}, Describe(Exception(ErrorKind::CannotWrite, refusals[0])), settings.verbose);
        return {1, false, [failure = std::move(failure)](int) { return failure; }};
    }
    auto file = std::make_shared<FileJob>(FileJob{path, index, count, ClaimOutputs(path, index, count, settings), nullptr});
    if (count > 1 && (file->refusals.empty() || file->refusals[0].empty()))
        for (const PageOutput& output : OutputsOfPage(path, 1, settings.outputs, settings.cropFormat))
            if (IsFileOutput(output.kind))
                file->hocr = std::make_unique<FileHocr>(output.path, count);
    // A file read again by another thread must be the same: a regular one.
    const bool shared = count > 1 && IsRegularFile(path);
    return {count, shared, [file, &settings](int page) { return RunPage(*file, page, settings); }};
}

} // namespace cli
