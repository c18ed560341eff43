#pragma once

#include "linefinder/ErrorKind.h"
#include "linefinder/Export.h"

#include <stdexcept>
#include <string>

namespace linefinder {

// Every failure of the library. Kind() says what failed; what() is the text
// a user is shown, e.g. "Cannot open file page.bmp: No such file or
// directory" or "Bitmap image is not valid".
class LINEFINDER_API Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message, const std::string& reason = {});
    // A failure that names a file: `file` and the system's reason, both
    // already part of `message`.
    Error(ErrorKind kind, const std::string& message, const std::string& reason, const std::string& file,
          const std::string& systemReason);
    ~Error() override;

    ErrorKind Kind() const noexcept { return kind_; }

    // For those who debug: what exactly failed (a header field, the system's
    // error), often empty.
    const std::string& Reason() const noexcept { return reason_; }

    // For CannotOpen: the file as it was named, and the system's reason it
    // cannot be opened ("No such file or directory"), both part of what().
    // Empty for the other kinds.
    const std::string& File() const noexcept { return file_; }
    const std::string& SystemReason() const noexcept { return systemReason_; }

private:
    ErrorKind kind_;
    std::string reason_;
    std::string file_;
    std::string systemReason_;
};

} // namespace linefinder
