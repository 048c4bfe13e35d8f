#pragma once

#include <exception>

#include "dravo_api/Result.h"
#include "kqhost/error.h"

namespace KQR::Dravo {

/// The code of the module's own errors in an SDK result.
constexpr int errorModule = 516;

/// Adds an error of code errorModule.
void addError(dravo_api::Result& result, const char* format, ...) KQ_PRINTF(2, 3);

/// `text`, or `fallback` when it is empty.
inline const char* textOr(const dravo_api::String& text, const char* fallback) {
    return text.IsEmpty() ? fallback : text.GetUTF8();
}

/// The message of the result's first error, or `fallback` when there is none or it is empty.
inline const char* messageOr(const dravo_api::Result& result, const char* fallback) {
    return textOr(result.GetMessage(), fallback);
}

// A failed allocation must not leave an exported function as a std::bad_alloc, which the host does not catch. So each
// ends in a handler that raises it as the host's error, or gives the answer that the function promises instead:
//     } catch (const std::bad_alloc&) {
//         raiseOutOfMemory();
//     }

/// Raises errorOutOfMemory.
[[noreturn]] void raiseOutOfMemory();

// An adapter passes memory that ran out on as an error of the host's code errorOutOfMemory, which nothing else uses
// there, so that the function that asked the SDK can raise it.

void addOutOfMemoryError(dravo_api::Result& result);

inline bool saysOutOfMemory(const dravo_api::Result& result) { return result.GetCode() == errorOutOfMemory; }

/// For a function that raises nothing: notes that memory ran out in `function`.
void noteOutOfMemory(const char* function);

/// Raises `exception` as the host error that it stands for.
[[noreturn]] inline void raiseAsHostError(const std::exception& exception) {
    Error::Severe::Convert(exception).Rethrow();
}

/// Answers what `call` answers. A standard exception from it leaves as a host error.
template <class Call>
decltype(auto) raisingHostErrors(Call&& call) {
    try {
        return call();
    } catch (const std::exception& exception) {
        raiseAsHostError(exception);
    }
}

}  // namespace KQR::Dravo
