/*
 * Parses the program's arguments with CLI11 into CliOptions, or into text to print and an exit
 * code. Arguments first pass through SplitEmptyAssignments so that "--name=" carries an empty
 * value, and CLI11's parse errors become a short usage message that names an unknown option and a
 * guess when one is found. After parsing, the values of --threshold, --jobs and --pdf-dpi are
 * converted and range-checked, output folders are collected in OutputKinds order, and conflicting
 * uses of standard input are refused; every problem ends with exit code 2.
 */
#include "cli/CommandLine.h"

#include "cli/ClosestOption.h"
#include "linefinder/Lines.h"
#include "platform/core/Exception.h"
#include "platform/core/StrToInt.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace cli {

namespace {

constexpr const char* ProgramName = "linefinder-cli";

// Options that take a value. "--name=" with nothing after the "=" gives the
// empty text as the value, rather than taking the next argument.
const std::vector<std::string> ValueOptions = {"--threshold", "--files-from", "--jobs", "--annotate", "--page-xml",
                                               "--alto", "--hocr", "--crop-lines", "--crop-format",
                                               "--image-path", "--pdf-dpi"};

// Starts at argv[1], skipping the program name; "--annotate=" becomes "--annotate" and an empty
// value, so the option is counted but empty.
std::vector<std::string> SplitEmptyAssignments(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // From "--" on, arguments are copied as given, "--" included, so file names there are
        // never split.
        if (arg == "--") {
            args.insert(args.end(), argv + i, argv + argc);
            break;
        }
        bool split = false;
        for (const auto& name : ValueOptions) {
            if (arg == name + "=") {
                args.push_back(name);
                args.emplace_back();
                split = true;
                break;
            }
        }
        if (!split)
            args.push_back(std::move(arg));
    }
    return args;
}

// A default result with only the exit code and error text set.
ParsedCommandLine Exit(int code, std::string err)
{
    ParsedCommandLine parsed;
    parsed.exitCode = code;
    parsed.err = std::move(err);
    return parsed;
}

// Only `out` is set; the exit code keeps its default.
ParsedCommandLine Printed(std::string out)
{
    ParsedCommandLine parsed;
    parsed.out = std::move(out);
    return parsed;
}

// A bad command line: what is wrong, and where to read more (rather than the
// whole help, which would bury the one line that matters).
ParsedCommandLine Usage(const std::string& problem)
{
    // Exit code 2, as for every command-line error here.
    return Exit(2, std::string(ProgramName) + ": " + problem + "\nTry '" + ProgramName +
                       " --help' for every option.\n");
}

// Every name the options answer to, with their dashes.
std::vector<std::string> OptionNames(const CLI::App& app, bool longOnly)
{
    // longOnly leaves out the short names, so a suggestion is never a short option.
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        if (!longOnly)
            for (const std::string& name : option->get_snames())
                names.push_back("-" + name);
    }
    return names;
}

// The first argument that looks like an option and is none (its "=value"
// left out), skipping the values of options that take one; empty when
// there is none.
std::string UnknownOption(const std::vector<std::string>& args, const CLI::App& app)
{
    const std::vector<std::string> known = OptionNames(app, false);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Past "--" every argument is a file name.
        if (arg == "--")
            break;
        // A lone "-" (standard input) or a plain word is not an option.
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        const std::string name = arg.substr(0, arg.find('='));
        if (std::find(known.begin(), known.end(), name) == known.end())
            return name;
        // A value option given without "=" takes the next argument: in "--jobs -3", "-3" is
        // skipped rather than reported as unknown.
        if (name == arg && std::find(ValueOptions.begin(), ValueOptions.end(), name) != ValueOptions.end())
            ++i;
    }
    return {};
}

ParsedCommandLine UnknownOptionUsage(const std::string& name, const CLI::App& app)
{
    // Suggests only among long names; "--thresh" begins only "--threshold" and so gives it.
    const std::string closest = ClosestOption(name, OptionNames(app, true));
    return Usage("unknown option " + name + (closest.empty() ? "" : ": did you mean " + closest + "?"));
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CLI::App app{"Finds the lines of text on page images (BMP, PNG, TIFF, JPEG, WebP, PNM, JPEG 2000, PDF) and prints one JSON "
                 "object per page.",
                 ProgramName};
    CliOptions options;
    PageSettings& page = options.page;
    // Converted only when the option is given, so otherwise the analysis keeps its own threshold
    // default.
    std::string thresholdText = "10";
    std::string jobsText;
    std::string pdfDpiText;
    std::string cropFormat = "png";
    std::string imagePath = "relative";
    // The output options' folders, one per kind of OutputKinds().
    std::vector<std::string> folderValues(OutputKinds().size());

    // When the option is repeated, the last value wins.
    app.add_option("--threshold", thresholdText,
                   "Widest blank gap, in rows, that a line may bridge (default 10 for the exact analysis, "
                   "0 for the scan analysis, whose deep valleys count as blank rows)")
        ->option_text("N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--profile", page.profile, "Also print the ink count of every analysed row");
    // Each --files-from takes exactly one value, and every occurrence is kept.
    app.add_option("--files-from", options.filesFrom,
                   "Read more page file names, one per line, from PATH (- for stdin); may be given more than once")
        ->option_text("PATH")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--jobs", jobsText, "Analyse pages on N threads (default: one per core)")
        ->option_text("N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--pdf-dpi", pdfDpiText, "Render PDF pages at N dots per inch, 1 to 10000 (default 300); a scanned page is its "
                   "image at its own resolution")
        ->option_text("N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--whole-page", page.analysis.wholePage,
                 "With --exact: analyse every row and column of each page, with no limit on the number of lines");
    // One option per entry of OutputKinds(), each writing into the folder value at the same index.
    for (std::size_t i = 0; i < OutputKinds().size(); ++i)
        app.add_option(OutputKinds()[i].option, folderValues[i], OutputKinds()[i].help)
            ->option_text("DIR")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--crop-format", cropFormat, "Image format of --crop-lines: png (default) or tif (uncompressed TIFF)")
        ->option_text("png|tif")
        ->check(CLI::IsMember({"png", "tif"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--image-path", imagePath,
                   "How --page-xml, --alto and --hocr files name the page: relative (default; from the file's "
                   "folder), name (the file name alone), absolute, or given (the path as given)")
        ->option_text("relative|name|absolute|given")
        ->check(CLI::IsMember({"relative", "name", "absolute", "given"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    bool exact = false;
    bool scan = false;
    // Kept so that --scan can exclude it: giving both is a parse error.
    auto* exactFlag = app.add_flag("--exact", exact,
                                   "Use the window's analysis: byte 255 is background, bands split at blank rows, "
                                   "the top-left 640 x 480 pixels and at most 32 lines unless --whole-page");
    app.add_flag("--scan", scan,
                 "Use the page analysis, as by default: the whole page, adaptive ink, the page frame, "
                 "pictures and rules left out, text regions (columns, marginalia, headers) in reading "
                 "order, each region's lines along its own skew (\"method\":\"scan\")")
        ->excludes(exactFlag);
    app.add_flag("--force", page.replaceExisting, "Let the written files (--annotate, --page-xml, ...) replace files that already exist");
    app.add_flag("--verbose", page.verbose, "Also say on stderr what exactly made each page fail");
    app.set_version_flag("--version", std::string(ProgramName) + " " + linefinder::Version(),
                         "Print the version and exit");
    app.add_option("FILE", options.files, "Page image files, analysed in this order (- reads one from stdin)")
        ->type_name("");

    // `given` stays in command-line order for UnknownOption.
    const std::vector<std::string> given = SplitEmptyAssignments(argc, argv);
    std::vector<std::string> args(given.rbegin(), given.rend()); // CLI11 takes its arguments last first
    try {
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        return Printed(app.help());
    } catch (const CLI::CallForVersion&) {
        return Printed(app.version() + "\n");
    } catch (const CLI::ExtrasError& e) {
        const std::string unknown = UnknownOption(given, app);
        return unknown.empty() ? Usage(e.what()) : UnknownOptionUsage(unknown, app);
    } catch (const CLI::ParseError& e) {
        return Usage(e.what());
    }

    // Neither flag gives Auto.
    page.analysis.method = exact ? linefinder::Method::Exact : scan ? linefinder::Method::Scan : linefinder::Method::Auto;
    // Row counts for the scan analysis are asked for exactly when --profile is.
    page.analysis.scanRowCounts = page.profile;
    // Without FILE, at least one --files-from is required.
    if (options.files.empty() && app.count("--files-from") == 0)
        return Usage("no FILE given");
    for (std::size_t i = 0; i < OutputKinds().size(); ++i) {
        const std::string name = OutputKinds()[i].option;
        if (app.count(name) == 0)
            continue;
        // Given but empty, as from "--annotate=", is refused.
        if (folderValues[i].empty())
            return Exit(2, std::string(ProgramName) + ": " + name + " needs a folder\n");
        // Outputs are listed in OutputKinds() order, not in command-line order.
        page.outputs.push_back({OutputKinds()[i].kind, folderValues[i]});
    }
    // IsMember has already limited the value to png or tif.
    page.cropFormat = cropFormat == "tif" ? CropFormat::Tiff : CropFormat::Png;
    page.imageReference = imagePath == "name"       ? linefinder::ImageReference::Name
                           : imagePath == "absolute" ? linefinder::ImageReference::Absolute
                           : imagePath == "given"    ? linefinder::ImageReference::AsGiven
                                                     : linefinder::ImageReference::Relative;

    // The threshold's message is the conversion's own text; the others name
    // their option.
    try {
        if (app.count("--threshold") > 0)
            page.analysis.threshold = StrToInt(thresholdText);
    } catch (const Exception& e) {
        return Exit(2, e.Message() + "\n");
    }
    if (app.count("--jobs") > 0) {
        const std::string prefix = std::string(ProgramName) + ": --jobs: ";
        try {
            // When --jobs is not given, jobs keeps CliOptions' default.
            options.jobs = StrToInt(jobsText);
        } catch (const Exception& e) {
            return Exit(2, prefix + e.Message() + "\n");
        }
        // Zero and negative counts are refused here; text that StrToInt rejects was refused above.
        if (options.jobs < 1)
            return Exit(2, prefix + "must be at least 1\n");
    }

    if (app.count("--pdf-dpi") > 0) {
        const std::string prefix = std::string(ProgramName) + ": --pdf-dpi: ";
        try {
            page.reading.pdfDpi = StrToInt(pdfDpiText);
        } catch (const Exception& e) {
            return Exit(2, prefix + e.Message() + "\n");
        }
        // Checked after conversion: "0" and "20000" convert but are out of range.
        if (page.reading.pdfDpi < 1 || page.reading.pdfDpi > 10000)
            return Exit(2, prefix + "must be from 1 to 10000\n");
    }
    // Standard input holds one thing: one page file, or one list.
    const auto stdinPages = std::count(options.files.begin(), options.files.end(), "-");
    // Two "-" pages would both read the one stream.
    if (stdinPages > 1)
        return Exit(2, std::string(ProgramName) + ": - (standard input) given as FILE more than once\n");
    // Any "-" given to --files-from conflicts with a "-" FILE.
    if (stdinPages == 1 && std::count(options.filesFrom.begin(), options.filesFrom.end(), "-") > 0)
        return Exit(2, std::string(ProgramName) + ": - (standard input) given both as FILE and to --files-from\n");

    // Success returns only the options.
    ParsedCommandLine parsed;
    parsed.options = std::move(options);
    return parsed;
}

} // namespace cli
