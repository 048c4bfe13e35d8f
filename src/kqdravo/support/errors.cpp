#include "support/errors.h"

#include "kqhost/text.h"

namespace KQR::Dravo {

void addError(dravo_api::Result& result, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(message, format);
    result.AddError(dravo_api::Error{errorModule, message});
}

void addOutOfMemoryError(dravo_api::Result& result) {
    result.AddError(dravo_api::Error{errorOutOfMemory, ERROR_decode(errorOutOfMemory)});
}

void raiseOutOfMemory() { ERROR_exception(errorOutOfMemory); }

void noteOutOfMemory(const char* function) { ERROR_note("%s ran out of memory", function); }

}  // namespace KQR::Dravo
