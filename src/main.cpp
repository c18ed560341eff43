/*
 * Parses the command line and answers help or version requests without touching a display.
 * Otherwise it checks that a display is available, then starts the application, creates the main
 * form and runs the event loop. A failure during start-up or the run is shown through the
 * application rather than escaping. The exit code is 1 only when printing fails or no display is
 * found.
 */
#include "linefinder/Lines.h"
#include "platform/controls/Application.h"
#include "window/StartArguments.h"
#include "window/Unit1.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    const window::StartArguments start = window::ParseStartArguments(argc, argv);
    // --help and --version print and exit without opening a display.
    if (start.action == window::StartArguments::Action::PrintHelp)
        return std::fputs(window::StartHelp().c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    if (start.action == window::StartArguments::Action::PrintVersion)
        return std::printf("linefinder %s\n", linefinder::Version()) < 0 || std::fflush(stdout) != 0 ? 1 : 0;

    if (!TApplication::DisplayAvailable()) {
        std::fputs("linefinder: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    try {
        Application->Initialize(argc, argv);
        // StartPage is set before CreateForm so that the form's creation step already sees the
        // page asked for.
        if (start.page)
            TForm1::StartPage = *start.page;
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
    // This runs after a caught failure too, so the forms and the toolkit are always freed and the
    // exit code stays 0.
    Application->Finalize();
    return 0;
}
