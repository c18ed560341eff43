// Prints the lines of every page of an image file, one line a row:
// page (its lines, the analysis, its size), line number, and the box left
// top right bottom (inclusive).
#include <linefinder/linefinder.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: print_lines PAGE\n";
        return 2;
    }
    try {
        // The reader keeps its buffers from page to page: the way to read
        // many pages (linefinder::ReadPages gives them all at once).
        linefinder::PageReader reader;
        const int pages = reader.Open(argv[1]);
        for (int i = 0; i < pages; ++i) {
            reader.Read(i);
            const linefinder::PageLines found = reader.FindLines();
            std::cout << "page " << i + 1 << ": " << found.lines.size() << " lines ("
                      << linefinder::MethodName(found.method) << ", " << found.facts.width << " x " << found.facts.height
                      << ")\n";
            int lineNumber = 0;
            for (const linefinder::Line& line : found.lines)
                std::cout << ++lineNumber << ' ' << line.box.left << ' ' << line.box.top << ' ' << line.box.right << ' '
                          << line.box.bottom << '\n';
        }
    } catch (const linefinder::Error& e) {
        std::cerr << "print_lines: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
