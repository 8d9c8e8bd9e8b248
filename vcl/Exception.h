#pragma once

#include <stdexcept>
#include <string>

// The base class of every error the program raises: its message is the text
// the error box shows (followed by ".").
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A failed file or folder operation, with the system's error code.
class EInOutError : public Exception {
  public:
    // The message of the code's table entry, or "I/O ｴﾗｰ (code)".
    explicit EInOutError(int errorCode);

    // The error of a failed POSIX call: its errno mapped to the system's code
    // of the same meaning; an errno with no such code gives
    // "I/O ｴﾗｰ (errno)" and keeps errno as its code.
    static EInOutError FromErrno(int errnum);

    int ErrorCode() const { return errorCode_; }

  private:
    EInOutError(int errorCode, const std::string& message)
        : Exception(message), errorCode_(errorCode) {}

    int errorCode_;
};
