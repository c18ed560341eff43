#include "platform/controls/Application.h"
#include "window/Unit1.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    if (!TApplication::DisplayAvailable()) {
        std::fputs("linefinder: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    try {
        Application->Initialize(argc, argv);
        // linefinder [PAGE]: the page to open instead of testing.bmp.
        if (argc > 1 && argv[1] != nullptr)
            TForm1::StartPage = argv[1];
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
    Application->Finalize();
    return 0;
}
