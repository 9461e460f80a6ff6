// The failures the listing can raise. Each carries the exact text the user is shown, so a
// front end only has to display message() (see error_text.h for the closing full stop).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace returnfile {

// Base of every failure the program reports to the user. message() is the whole user-facing
// text; what() gives the same bytes but ends at the first NUL, which a damaged file's amount
// may hold.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
        , message_(std::make_shared<const std::string>(message)) {}

    const std::string& message() const noexcept { return *message_; }

  private:
    // Shared, so that copying the exception as it travels cannot throw.
    std::shared_ptr<const std::string> message_;
};

// The return file could not be opened or read. code() is the error code of the message
// table ("File not found" is 2, "Invalid filename" 3, ...).
class EInOutError : public Error {
  public:
    // The table's text for `code`; a code outside the table reads "I/O error <code>".
    explicit EInOutError(int code);
    // A system error the table does not list: "I/O error <number>", also where the number
    // happens to equal one of the table's codes (a failing disk's EIO is 5 on Linux).
    static EInOutError unlisted(int number);
    int code() const noexcept { return code_; }

  private:
    EInOutError(int code, const std::string& text);

    int code_;
};

// An amount that is not a number: "'<text>' is not a valid floating point value".
class EConvertError : public Error {
  public:
    explicit EConvertError(const std::string& text);
};

// An amount or a total beyond the range of the fixed-point count.
class EInvalidOp : public Error {
  public:
    EInvalidOp();
};

// Text that could not be written in full to its destination.
class EWriteError : public Error {
  public:
    EWriteError();
};

// A file to be written could not be created: "Cannot create file "<path>". <reason>".
class EFCreateError : public Error {
  public:
    EFCreateError(const std::string& path, const std::string& reason);
};

} // namespace returnfile
