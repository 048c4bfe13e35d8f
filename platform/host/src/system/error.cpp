#include "kqhost/error.h"

#include <new>

#include "kqhost/text.h"

using KQR::Error::Exception;

namespace KQR::Error {

Exception::Exception(int code, const std::string& message, Kind kind)
    : std::runtime_error{message}, code_{code}, kind_{kind} {}

void Exception::Report() const { ERROR_note("Error %d: %s", code_, what()); }

Exception Severe::Convert(const std::exception& exception) {
    if (const auto* hostError = dynamic_cast<const Exception*>(&exception)) return *hostError;
    return {dynamic_cast<const std::bad_alloc*>(&exception) ? errorOutOfMemory : errorInternal, exception.what()};
}

}  // namespace KQR::Error

void ERROR_raise(int code, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    throw Exception{code, text};
}

void ERROR_exception(int code) { throw Exception{code, ERROR_decode(code)}; }

void ERROR_internal(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    throw Exception{errorInternal, text, Exception::Kind::Fatal};
}

void ERROR_severe(int code, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    throw Exception{code, text, Exception::Kind::Fatal};
}
