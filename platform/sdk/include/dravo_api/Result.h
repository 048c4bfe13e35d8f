#pragma once

#include <exception>
#include <utility>

#include "dravo_api/Array.h"
#include "dravo_api/String.h"

namespace dravo_api {

/// The SDK's own codes. Plug-ins add others.
enum ErrorCode : int {
    ErrorCodeOK = 0,
    ErrorCodeFailed = 2,  ///< A refused operation, an absent or malformed value, a failed save.
    ErrorCodeOutOfMemory = 3,
    ErrorCodeIllFormed = 4,
    ErrorCodeInvalid = 5,  ///< An id that is absent or taken, or a finding of Object::Validate.
    ErrorCodeBadIndex = 16,
    ErrorCodeVersionMismatch = 17,
    ErrorCodeFileNotFound = 517,
};

enum Severity : int { SeverityNote = 1, SeverityWarning = 2, SeverityError = 3 };

class Error {
public:
    explicit Error(int code, String message = {}, int severity = SeverityError)
        : code_{code}, severity_{severity}, message_{std::move(message)} {}

    int GetCode() const { return code_; }
    int GetSeverity() const { return severity_; }
    const String& GetMessage() const { return message_; }

private:
    int code_;
    int severity_;
    String message_;
};

/// The errors of an operation. Any error, a warning too, makes it not OK.
class Result {
public:
    Result() = default;
    Result(Error error) { AddError(std::move(error)); }
    explicit Result(int code, String message = {}, int severity = SeverityError)
        : Result{Error{code, std::move(message), severity}} {}

    bool Ok() const { return errors_.empty(); }
    bool HasError() const { return !Ok(); }

    /// Of the first error; 0 and the empty text without one.
    int GetCode() const { return Ok() ? ErrorCodeOK : errors_.front().GetCode(); }
    const String& GetMessage() const { return Ok() ? String::EmptyString() : errors_.front().GetMessage(); }

    const Array<Error>& GetErrors() const { return errors_; }

    void AddError(Error error) { errors_.push_back(std::move(error)); }
    void Merge(const Result& other) { errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end()); }

private:
    Array<Error> errors_;
};

/// Thrown where an operation has no Result to answer with.
class DRAVO_SDK_API Exception : public std::exception {
public:
    explicit Exception(int code, String message = {}) : error_{code, std::move(message)} {}

    int GetCode() const { return error_.GetCode(); }
    const String& GetMessage() const { return error_.GetMessage(); }
    const char* what() const noexcept override { return GetMessage(); }

private:
    Error error_;
};

}  // namespace dravo_api
