// Writes the page that the end-to-end test opens the window on:
//   rows 100..119, columns 50..349: black (300 ink pixels a row, the maximum)
//   rows 125..129, columns 50..349: black, 5 blank rows below the first block
//   rows 200..204, columns 50..199: grey 100 (half the maximum: bars end at 60)
// With the threshold 10 the first two blocks are one band; with 3 they are two.
#include "support/TestPage.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    TestPage page;
    page.Ink(50, 350, 100, 120).Ink(50, 350, 125, 130).Ink(50, 200, 200, 205, 100);
    page.Save(argv[1]);
    return 0;
}
