#pragma once

#include "linefinder/Export.h"

#include <stdexcept>
#include <string>

namespace linefinder {

// Every failure of the library. what() is the text a user is shown, e.g.
// "Cannot open file page.bmp: No such file or directory" or "Bitmap image is
// not valid".
class LINEFINDER_API Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    ~Error() override;
};

} // namespace linefinder
