#pragma once

#include <exception>
#include <string>

// The one failure type of the system. `Message` is the fixed text the user is
// shown; `Reason`, often empty, says for those who debug what exactly failed
// (which header field, which value, the system's error).
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::string reason = {})
        : message_(std::move(message)), reason_(std::move(reason)) {}

    const std::string& Message() const noexcept { return message_; }
    const std::string& Reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::string reason_;
};
