// Times programs from their spawn to their first window being mapped and
// painted, watched from outside on the X display: the programs are the ones
// that ship, built and run as they are. Runs them in turn, RUNS times each,
// and prints for each one its median times to the window mapped and to the
// window painted, in milliseconds: "PROGRAM MAPPED PAINTED".
//   bench_first_paint RUNS PROGRAM...
//
// Mapped: the server's MapNotify for a new top-level window. Painted: the
// first time a few pixels spread over the window are no longer all the
// black of the display's root (start the server with -br), polled every
// half millisecond.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Window AwaitTopLevelMap(Display* display, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 100)
                return event.xmap.window;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

bool LooksPainted(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    const int w = attributes.width, h = attributes.height;
    const int points[][2] = {{w / 2, h / 2}, {8, 8}, {w - 8, 8}, {8, h - 8}, {w - 8, h - 8}};
    for (const auto& point : points) {
        XImage* image = XGetImage(display, window, point[0], point[1], 1, 1, AllPlanes, ZPixmap);
        if (!image)
            continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if (pixel != 0)
            return true;
    }
    return false;
}

struct StartTimes {
    double mapped = -1;
    double painted = -1;
};

// Milliseconds from spawn to the window mapped, and to it painted; -1 when
// it did not happen.
StartTimes TimeOneStart(Display* display, const std::string& program)
{
    XSync(display, True); // drop what earlier runs left
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = Clock::now();
    const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    StartTimes times;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return times;
    const auto deadline = start + std::chrono::seconds(20);
    if (const Window window = AwaitTopLevelMap(display, deadline)) {
        times.mapped = since();
        while (Clock::now() < deadline) {
            if (LooksPainted(display, window)) {
                times.painted = since();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bench_first_paint RUNS PROGRAM...\n", stderr);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("bench_first_paint: cannot open the display\n", stderr);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> mapped(programs.size()), painted(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const StartTimes times = TimeOneStart(display, programs[p]);
            if (times.painted < 0) {
                std::fprintf(stderr, "bench_first_paint: %s showed no painted window\n", programs[p].c_str());
                return 1;
            }
            mapped[p].push_back(times.mapped);
            painted[p].push_back(times.painted);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%s %.2f %.2f\n", programs[p].c_str(), Median(mapped[p]), Median(painted[p]));
    XCloseDisplay(display);
    return 0;
}
