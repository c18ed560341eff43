#pragma once

#include <optional>
#include <string>

namespace window {

// What `linefinder [--help | --version] [--] [PAGE]` asks for: the window on
// a page, or a text printed without opening any display.
struct StartArguments {
    enum class Action { OpenWindow, PrintHelp, PrintVersion };
    Action action = Action::OpenWindow;
    std::optional<std::string> page; // PAGE when given (else the window opens its own default)
};

// --help and --version are options only as the first argument; any other
// argument is the page's file name, and "--" makes the next one the page
// even if it is "--help" (as does "./--help"). Arguments after the page are
// ignored.
StartArguments ParseStartArguments(int argc, const char* const* argv);

// The text --help prints.
std::string StartHelp();

} // namespace window
