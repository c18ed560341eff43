/*
 * Table tests for the full-stop rule on failure texts and for how the application title is taken
 * from the program's path.
 */
#include "platform/controls/FailureText.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, AppendsAFullStopWhenTheLastCharacterSortsAfterIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Cannot open file testing.bmp", "Cannot open file testing.bmp."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},            // '!' sorts before '.'
        {"(see above)", "(see above)"}, // ')' too
        {"a/b/", "a/b/."},             // '/' sorts after '.'
        {"line 9", "line 9."},
        {"", ""},
        {"\xC3\xA9", "\xC3\xA9."}, // bytes of a non-ASCII letter sort after '.'
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(FailureText(message), text) << message;
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithLaterLettersInLowerCase)
{
    // Only the file name counts, so dots in folder names are ignored. The first letter is kept as
    // written, and a name that starts with a dot gives an empty title.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/linefinder", "linefinder"},
        {"/opt/x.y/LineFinder.bin.old", "Linefinder"},
        {"LINEFINDER", "Linefinder"},
        {"./tools/Ab_C-D9", "Ab_c-d9"},
        {"/x/.hidden", ""},
        {"", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitle(path), title) << path;
}

} // namespace
