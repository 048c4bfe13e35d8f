#pragma once

#include "kernel/entities.h"

namespace kernel {

/// Answers `code`, unless the host's error modes have it raised.
int report(Error code);

/// Runs the body of a WV_ function, and answers its error code.
template <class Operation>
int guarded(Operation operation) {
    try {
        operation();
        return noError;
    } catch (const Failure& failure) {
        return report(failure.code);
    }
}

}  // namespace kernel
