#include "support/errors.h"

#include "kqhost/text.h"

namespace KQR::Dravo {

void addError(dravo_api::Result& result, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(message, format);
    result.AddError(dravo_api::Error{errorModule, message});
}

}  // namespace KQR::Dravo
