#include <new>
#include <string>

#include "adapters/Dravo_ControlString.h"
#include "kqdravo/reference.h"
#include "kqhost/data_manager.h"
#include "kqhost/log.h"
#include "kqhost/memory.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/errors.h"
#include "support/parts.h"

using namespace KQR::Dravo;
using dravo_api::String;

namespace {

struct PointerForm {
    explicit PointerForm(int flags)
        : transient{(flags & (DRAVO_pointer_absolute | DRAVO_pointer_relative)) == 0},
          fullPath{(flags & DRAVO_pointer_relative) == 0} {}

    bool transient;
    bool fullPath;
};

String occurrenceStep(tag_t partOccurrence) {
    return String::Format("/occ[@id='%u']", TAG_ask_sub_file_id_of_tag(partOccurrence));
}

String handleStep(tag_t object) {
    return String::Format("/handle[@id='%s_%u']", TAG_ask_name_of_dm(TAG_ask_dm_of_tag(object)),
                          TAG_ask_sub_file_id_of_tag(object));
}

/// The way from its part to `object`.
String stepsTo(tag_t object) {
    if (OCC_is_part_occurrence(object)) return occurrenceStep(object);
    if (!OCC_is_occurrence(object)) return handleStep(object);
    return occurrenceStep(OCC_ask_part_occurrence(object)) + handleStep(OCC_ask_prototype_of_occ(object));
}

String managedPointer(tag_t part, const String& steps) {
    const std::string name = KQR::DataManager::AskCommandLineName(PART_ask_filename_of_part(part));
    return String::Format("#DRAVO(ZW-doc/Eng/cli=%s/KQPrt-doc%s)", name.c_str(), steps.GetUTF8());
}

String pointerToObject(tag_t object, PointerForm form) {
    const bool isManaged = KQR::DataManager::IsActive();
    if (IsPart(object)) return isManaged ? managedPointer(object, {}) : String{partFileUri(object, form.fullPath)};
    const String steps = stepsTo(object);
    String fragment = String::Format("#DRAVO(KQPrt-doc%s)", steps.GetUTF8());
    if (form.transient) return fragment;
    const tag_t part = PART_ask_part_of_object(object);
    return isManaged ? managedPointer(part, steps) : String{partFileUri(part, form.fullPath, fragment.View())};
}

}  // namespace

char* DRAVO_ask_dravo_pointer_of_tag(tag_t tag, int type, int flags) try {
    const PointerForm form{flags};
    if (type == DRAVO_pointer_to_kernel_entity) {
        const KQR::UString pointer = ControlString{tag}.ConstructString(form.transient, form.fullPath);
        return pointer.empty() ? nullptr : pointer.to_locale();
    }
    if (type == DRAVO_pointer_to_object) {
        return TAG_ask_pointer_of_tag(tag) ? SM_string_copy(pointerToObject(tag, form)) : nullptr;
    }
    ERROR_assertion_failed("DRAVO_ask_dravo_pointer_of_tag() passed unrecognized type %d", type);
    return nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_ask_dravo_pointer_of_subFileId(unsigned occurrenceId, const char* kind, unsigned subFileId) try {
    return SM_sprintf("#DRAVO(KQPrt-doc/occ[@id='%u']/%s[@id='%u'])", occurrenceId, kind ? kind : "", subFileId);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
