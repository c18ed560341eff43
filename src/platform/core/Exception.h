#pragma once

#include "linefinder/ErrorKind.h"

#include <exception>
#include <string>
#include <utility>

using linefinder::ErrorKind;

// The one failure type of the system. `Kind` says what failed; `Message` is
// the fixed text the user is shown (platform/core/Failures.h builds each
// from its kind); `Reason`, often empty, says for those who debug what
// exactly failed (which header field, which value, the system's error);
// `File`, for a failure that names a file, is that file as it was named.
class Exception : public std::exception {
public:
    Exception(ErrorKind kind, std::string message, std::string reason = {}, std::string file = {})
        : kind_(kind), message_(std::move(message)), reason_(std::move(reason)), file_(std::move(file)) {}

    ErrorKind Kind() const noexcept { return kind_; }
    const std::string& Message() const noexcept { return message_; }
    const std::string& Reason() const noexcept { return reason_; }
    const std::string& File() const noexcept { return file_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    std::string message_;
    std::string reason_;
    std::string file_;
};
