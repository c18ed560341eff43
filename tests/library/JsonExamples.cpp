// Prints the JSON of hand-made pages, one line each, for the schema check
// (tests/cli/check-json-schema), which also checks linefinder-cli's own.
#include "HandMadePages.h"

#include <linefinder/Json.h>

#include <iostream>

int main()
{
    linefinder::PageLines page = handmade::RegionsPage();
    page.facts.pageNumber = 2;
    std::cout << linefinder::ToJson(page, {std::nullopt, false, "out/p12.png cannot be written"}) << '\n';
    page.facts.pageNumber = 0;
    page.regions.clear();
    page.printSpace.reset();
    for (linefinder::Line& line : page.lines)
        line.baseline.clear();
    std::cout << linefinder::ToJson(page) << '\n';
}
