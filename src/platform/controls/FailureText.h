#pragma once

#include <string>
#include <string_view>

// The application's title from the path of its executable: the file name
// without its directory, cut off at its first ".", every letter after the
// first in lower case.
std::string ApplicationTitle(std::string_view executablePath);

// The text that shows a failure's message: the message with "." appended
// when its last character sorts after "."; an empty message stays empty.
std::string FailureText(std::string_view message);
