#pragma once

#include "kqhost/debug.h"
#include "kqhost/error.h"
#include "kqhost/log.h"

// Each check answers `condition`, and reports an assertion with `expression` when that is not what it expects:
//     if (!always(owner != nullptr, "pAttribOwner != nullptr")) return false;

namespace KQR::Dravo {

inline bool always(bool condition, const char* expression) {
    if (!condition) ERROR_assertion_failed("Always condition false: %s", expression);
    return condition;
}

inline bool never(bool condition, const char* expression) {
    if (condition) ERROR_assertion_failed("Never condition true: %s", expression);
    return condition;
}

/// Expects true, but reports only while the host's checking level is on.
inline bool debugCheck(bool condition, const char* expression) {
    if (!condition && MACH__checking_level != 0) ERROR_assertion_failed("%s", expression);
    return condition;
}

/// Raises errorUnexpectedNull, naming the parameter, when a caller leaves out an argument that it must give.
template <class Pointer>
void requireArgument(Pointer argument, const char* parameter) {
    if (argument == nullptr) ERROR_raise(errorUnexpectedNull, "The argument \"%s\" must not be null", parameter);
}

}  // namespace KQR::Dravo
