/*
 * Derives display strings: an application title from an executable path, and a failure's message
 * text ending with a full stop.
 */
#include "platform/controls/FailureText.h"

#include <algorithm>
#include <cctype>

std::string ApplicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    // Only '/' is treated as a directory separator.
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // For example, "/opt/LineFinder.bin" gives "LineFinder" here and "Linefinder" after
    // lower-casing.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    if (!title.empty())
        std::transform(title.begin() + 1, title.end(), title.begin() + 1,
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return title;
}

std::string FailureText(std::string_view message)
{
    std::string text(message);
    // Byte order decides: "x" becomes "x.", while a message ending in "." or "!" (which sorts
    // before ".") is left as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
