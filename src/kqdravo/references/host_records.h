#pragma once

#include <exception>
#include <functional>

#include "dravo_api/Handle.h"
#include "kqdravo/reference.h"

namespace KQR::Dravo {

/// Sets all but the reserved members. `partOccurrence` is reported with a "TAG" handle. False, leaving `record` alone,
/// for a handle of nothing.
bool FillHandleRecord(const dravo_api::Handle& handle, tag_t partOccurrence, DRAVO_handle_record_s& record);

/// Is told why a handle could not be made a record. That handle is left out, unless the function throws.
using RecordFailureHandler = std::function<void(const std::exception&)>;

/// Clears the host's outputs of an array of records, before anything else can fail. Raises errorUnexpectedNull for a
/// null one.
void clearRecordOutputs(DRAVO_handle_record_s** records, int* count);

/// Hands the records of `handles` to the host, and answers whether there are any.
bool handOverRecords(const dravo_api::Array<dravo_api::Handle>& handles, tag_t partOccurrence,
                     const RecordFailureHandler& onFailure, DRAVO_handle_record_s** records, int* count);

}  // namespace KQR::Dravo
