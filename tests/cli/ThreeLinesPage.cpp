/*
 * Inks three tall black rectangles on a default white page.
 */
#include "ThreeLinesPage.h"

TestPage ThreeLines()
{
    TestPage page;
    page.Ink(20, 300, 30, 45).Ink(40, 600, 100, 130).Ink(20, 400, 200, 215);
    return page;
}
