#pragma once

#include "dravo_api/Result.h"
#include "kqhost/log.h"
#include "kqhost/text.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/text.h"

// How the object functions answer the host.

namespace KQR::Dravo {

/// A copy that the host frees; null for the empty text.
inline char* copyUnlessEmpty(const dravo_api::String& text) {
    return text.IsEmpty() ? nullptr : SM_string_copy_persistent(text);
}

/// Gives `target` the text of `copy`, or none for null, and answers whether there is one.
inline bool takeText(HostText copy, UString& target) {
    target = copy.get();
    return copy != nullptr;
}

/// Whether `result` is OK. A failure is noted as what `operation` returned.
inline bool succeeded(const dravo_api::Result& result, const char* operation) {
    if (result.HasError()) ERROR_note("%s returned: %s \n", operation, printable(messageOr(result, "NULL")).c_str());
    return result.Ok();
}

}  // namespace KQR::Dravo
