// Waits until a top-level X window with exactly this name is mapped and
// prints its id; exits 1 if none is by then. A wait of 0 looks once.
//   wait_for_window NAME SECONDS
// Windows that other programs create and destroy while the tree is read
// (a dialog closing, a toolkit's short-lived windows) are passed over: the
// X error that asking about a vanished window raises is not fatal here.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool NamedAndMapped(Display* display, Window window, const char* name)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) == 0 || windowName == nullptr)
        return false;
    const bool same = std::strcmp(windowName, name) == 0;
    XFree(windowName);
    return same;
}

std::optional<Window> FindMapped(Display* display, const char* name)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (NamedAndMapped(display, children[i], name))
            found = children[i];
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME SECONDS\n", argv[0]);
        return 2;
    }
    const char* name = argv[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    for (;;) {
        if (const std::optional<Window> window = FindMapped(display, name)) {
            std::printf("%lu\n", *window);
            XCloseDisplay(display);
            return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return 1;
}
