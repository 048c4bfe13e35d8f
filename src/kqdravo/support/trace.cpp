#include "support/trace.h"

#include <iterator>

#include "dravo_api/Adapter.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

void trace(const char* debugToken, const char* format, ...) {
    if (!isTracing(debugToken)) return;
    KQ_FORMAT_ARGUMENTS(text, format);
    ERROR_lprintf("%s", text.c_str());
}

const char* GetOperationName(int operation) {
    static constexpr const char* names[] = {
        "DRAVO_OP_ADAPTER_IMPORT",     "DRAVO_OP_ADAPTER_EXPORT",    "DRAVO_OP_ADAPTER_GET",
        "DRAVO_OP_ADAPTER_LOAD",       "DRAVO_OP_ADAPTER_SAVE",      "DRAVO_OP_ADAPTER_LOCATE",
        "DRAVO_OP_ADAPTER_DESTROY",    "DRAVO_OP_ADAPTER_RESET",     "DRAVO_OP_ADAPTER_CLONE",
        "DRAVO_OP_ADAPTER_INITIALISE", "DRAVO_OP_ADAPTER_TERMINATE",
    };
    constexpr int first = dravo_api::DRAVO_OP_ADAPTER_IMPORT;
    return operation >= first && operation < first + std::ssize(names) ? names[operation - first] : "unknown operation";
}

}  // namespace KQR::Dravo
