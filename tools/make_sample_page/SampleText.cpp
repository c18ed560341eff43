#include "SampleText.h"

const std::vector<TextBlock>& SampleText()
{
    static const std::vector<TextBlock> blocks = {
        // Title.
        {24, 38, 0, 24, true, 0, {"Finding the lines of a page"}},
        // Set close: a few blank rows between the lines, one band at a
        // threshold of 10.
        {24, 78, 19, 15, false, 0,
         {
             "A page is read one row at a time. Every pixel that is not pure white",
             "counts as ink, however light it may be, and the ink of each row is added",
             "up into a profile that rises wherever the text sits and falls to nothing",
             "in the margins, in the gaps between lines and between the paragraphs.",
         }},
        // Set wide: 10 to 20 blank rows between the lines, a band per line at
        // a threshold of 10 and one band for all of them at 20.
        {24, 186, 31, 15, false, 0,
         {
             "Rows of ink that follow each other form a band, and a band may bridge",
             "a gap of blank rows as long as the gap is no wider than the spacing",
             "threshold, which is ten rows when the tool starts; type another one.",
         }},
        // Flush against the left edge of the page.
        {0, 306, 19, 15, false, 0,
         {
             "Where a line begins at the very edge of the page, its box begins there",
             "too: the extent of a band runs from its first to its last inked column.",
         }},
        // Light grey ink is still ink.
        {24, 370, 18, 14, false, 170,
         {
             "Even this pale grey note is ink to the analysis, for only white is paper.",
         }},
        // A closing paragraph, set close, with a short last line.
        {24, 414, 19, 15, false, 0,
         {
             "Press the first button to mark the top and the bottom row of each band,",
             "and the second one to draw a box around every line of text on the page.",
             "That is all.",
         }},
    };
    return blocks;
}
