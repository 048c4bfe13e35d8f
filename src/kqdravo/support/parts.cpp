#include "support/parts.h"

#include "kqhost/log.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/errors.h"
#include "support/guards.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Result;

void reportLoadStatus(const char* context, const PART_load_status_t& status, Result& result) {
    if (status.failed) addError(result, "%s: Failed to fully load part", context);
}

tag_t loadPartFully(const char* context, tag_t tag, Result& result, bool owningPart) {
    const UpdateLock lock;
    const bool isOccurrence = OCC_is_occurrence(tag);
    const tag_t subject = isOccurrence && !owningPart ? OCC_ask_prototype_of_occ(tag) : tag;
    if (isOccurrence && !TAG_ask_tag_loaded(subject)) {
        PART_load_status_t status;
        PART_load_part_of_tag(subject, &status);
        reportLoadStatus(context, status, result);
    } else {
        completePartialLoad(context, PART_ask_part_of_object(subject), result);
    }
    return PART_ask_part_of_object(subject);
}

}  // namespace

bool IsPart(tag_t tag) {
    const OM::TaggedObject* object = TAG_ask_pointer_of_tag(tag);
    return object && OM::IsSubClass(object->GetClassId(), PART_partClassId);
}

tag_t GetFullyLoadedPart(const char* context, tag_t tag, Result& result, bool owningPart) {
    if (!IsPart(tag) && !OCC_is_occurrence(tag)) {
        addError(result, "%s: Objects that are not parts or occurrences are not supported", context);
        return NULL_TAG;
    }
    try {
        const tag_t part = loadPartFully(context, tag, result, owningPart);
        return result.Ok() ? part : NULL_TAG;
    } catch (...) {
        addError(result, "%s: Exception occurred while trying to fully load part", context);
        ERROR_note("%s", result.GetErrors().back().GetMessage().GetUTF8());
        return NULL_TAG;
    }
}

void completePartialLoad(const char* context, tag_t part, Result& result) {
    if (!PART_partially_loaded(part)) return;
    PART_load_status_t status;
    PART_ensure_parts_fully_loaded({&part, 1}, &status);
    reportLoadStatus(context, status, result);
}

tag_t loadPartFile(const std::string& fileName) {
    const UpdateLock lock;
    PART_load_status_t status;
    const tag_t part = PART_load(fileName, &status);
    if (status.failed) noteFailedLoad(fileName);
    return part;
}

void noteFailedLoad(const std::string& fileName) {
    ERROR_note("Failed to load part %s \n", printable(fileName).c_str());
}

void traceTag(const char* format, tag_t tag) {
    if (isTracing(token::load)) ERROR_lprintf(format, printable(OM_ask_debug_object_name_of_tag(tag)).c_str());
}

}  // namespace KQR::Dravo
