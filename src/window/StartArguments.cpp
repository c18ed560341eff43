/*
 * Parses the window program's command line, checking only the first argument for an option, and
 * holds its help text.
 */
#include "window/StartArguments.h"

#include <string_view>

namespace window {

StartArguments ParseStartArguments(int argc, const char* const* argv)
{
    StartArguments start;
    int next = 1;
    if (next < argc) {
        // For example, "linefinder -- --help" opens a page named --help, "linefinder --version x"
        // prints the version and leaves page unset, and no arguments open the window with no page.
        const std::string_view first = argv[next];
        if (first == "--help")
            start.action = StartArguments::Action::PrintHelp;
        else if (first == "--version")
            start.action = StartArguments::Action::PrintVersion;
        else if (first == "--")
            ++next;
    }
    if (start.action == StartArguments::Action::OpenWindow && next < argc)
        start.page = argv[next];
    return start;
}

std::string StartHelp()
{
    return "Usage: linefinder [--] [PAGE]\n"
           "       linefinder --help | --version\n"
           "\n"
           "Opens PAGE (BMP, PNG, TIFF, JPEG, WebP or PNM), or testing.bmp of the current folder,\n"
           "in a window that finds its lines of text.\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "  --         take the next argument as PAGE even if it starts with -\n";
}

} // namespace window
