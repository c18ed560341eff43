// What the window's command line asks for.

#include "window/StartArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Action = window::StartArguments::Action;

// One command line and what it should parse to. page is nullopt when no page is named or when an
// option other than opening the window wins.
struct StartCase {
    std::vector<const char*> args; // after the program's name
    Action action;
    std::optional<std::string> page;
};

class StartArguments : public ::testing::TestWithParam<StartCase> {};

// The cases fix the rules. An option is read only as the first argument. The first non-option
// argument is the page, and later ones are ignored. "--" ends the options, so a following "--help"
// is a page. An unknown dash argument such as "-x" is taken as the page.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartArguments,
    ::testing::Values(StartCase{{}, Action::OpenWindow, std::nullopt},
                      StartCase{{"scan.png"}, Action::OpenWindow, "scan.png"},
                      StartCase{{"--help"}, Action::PrintHelp, std::nullopt},
                      StartCase{{"--version"}, Action::PrintVersion, std::nullopt},
                      StartCase{{"--version", "scan.png"}, Action::PrintVersion, std::nullopt},
                      StartCase{{"--"}, Action::OpenWindow, std::nullopt},
                      StartCase{{"--", "--help"}, Action::OpenWindow, "--help"},
                      StartCase{{"./--help"}, Action::OpenWindow, "./--help"},
                      StartCase{{"scan.png", "--help"}, Action::OpenWindow, "scan.png"}, // options come first
                      StartCase{{"-x"}, Action::OpenWindow, "-x"}));

TEST_P(StartArguments, AreAnOptionOrThePage)
{
    // argv[0] is the program name, as a real main receives it, so each case's arguments are
    // appended after it.
    std::vector<const char*> argv = {"linefinder"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const window::StartArguments start = window::ParseStartArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(start.action, GetParam().action);
    EXPECT_EQ(start.page, GetParam().page);
}

} // namespace
