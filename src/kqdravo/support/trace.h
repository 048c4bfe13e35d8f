#pragma once

#include "kqhost/debug.h"
#include "kqhost/log.h"

namespace KQR::Dravo {

/// The host's debug tokens that switch the module's traces.
namespace token {
constexpr const char* load = "KQDRAVO_load";
constexpr const char* outputXml = "KQDRAVO_output_xml";
constexpr const char* cache = "KQDRAVO_cache";
constexpr const char* assemblyFeatures = "KQDRAVO_assembly_features";
constexpr const char* timing = "KQDRAVO_timing";
constexpr const char* attributes = "KQDRAVO_attributes";
constexpr const char* associations = "KQDRAVO_associations";
constexpr const char* pmi = "KQDRAVO_pmi";
constexpr const char* loadErrors = "KQDRAVO_load_errors";
constexpr const char* ngid = "NGID";
constexpr const char* referenceCache = "OM_ReferenceCache";
}  // namespace token

inline bool isTracing(const char* debugToken) { return RDEBUG__enabled && RDEBUG_ask_flag(debugToken); }

/// Writes to the host log when `debugToken` is on. Ask isTracing first where the arguments are costly.
void trace(const char* debugToken, const char* format, ...) KQ_PRINTF(2, 3);

/// The name of a dravo_api::AdapterOperation, or "unknown operation".
const char* GetOperationName(int operation);

}  // namespace KQR::Dravo
