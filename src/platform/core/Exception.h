#pragma once

#include "linefinder/ErrorKind.h"

#include <exception>
#include <string>

using linefinder::ErrorKind;

// The one failure type of the system. `Kind` says what failed; `Message` is
// the fixed text the user is shown (platform/core/Failures.h builds each
// from its kind); `Reason`, often empty, says for those who debug what
// exactly failed (which header field, which value, the system's error).
class Exception : public std::exception {
public:
    Exception(ErrorKind kind, std::string message, std::string reason = {})
        : kind_(kind), message_(std::move(message)), reason_(std::move(reason)) {}

    ErrorKind Kind() const noexcept { return kind_; }
    const std::string& Message() const noexcept { return message_; }
    const std::string& Reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    std::string message_;
    std::string reason_;
};
