#include "adapters/Dravo_ControlString.h"
#include "kqhost/data_manager.h"
#include "kqhost/entity.h"
#include "kqhost/files.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/kernel.h"
#include "support/parts.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::String;

/// Empty when the solid has no body.
String bodyLevel(tag_t candidate, tag_t solid) {
    const tag_t body = RM_ask_entity_subtype(solid) == RM_body_subtype ? solid : ES_solid_ask_body(solid);
    if (!always(body != NULL_TAG, "((tag_t)0) != body")) return {};
    traceTag("    Body entity      = %s\n", body);
    if (!OCC_is_occurrence(candidate)) return String::Format("KQPrt-doc/transient/ZJ/B%u", body);
    const tag_t partOccurrence = OCC_ask_part_occurrence(candidate);
    traceTag("    Part Occ         = %s\n", partOccurrence);
    return String::Format("KQPrt-doc/transient/P%u/ZJ/B%u", partOccurrence, body);
}

const char* elementName(int subtype) {
    if (subtype == RM_face_subtype) return "face";
    if (subtype == RM_edge_subtype) return "edge";
    ERROR_assertion_failed("Unrecognized body subtype %d", subtype);
    return "unknown";
}

String kernelLevel(tag_t solid) {
    const int subtype = RM_ask_entity_subtype(solid);
    if (subtype == RM_body_subtype) return "ZJ-doc/body";
    const int identifier = kernelValue(WV_ENTITY_ask_identifier, ES_solid_ask_tarvex_tag(solid));
    return String::Format("ZJ-doc/body/%s[@id='%d']", elementName(subtype), identifier);
}

String fragmentOf(tag_t candidate, tag_t prototype) {
    if (RM_ask_entity_type(prototype) != RM_solid_type) {
        ERROR_assertion_failed("Generation of a control string for non solids is currently not supported");
        return {};
    }
    const String level = bodyLevel(candidate, prototype);
    if (level.IsEmpty()) return {};
    return String::Format("#DRAVO(%s/%s)", level.GetUTF8(), kernelLevel(prototype).GetUTF8());
}

}  // namespace

UString ControlString::ConstructString(bool transient, bool fullPath) const {
    if (!always(candidate_ != NULL_TAG, "((tag_t)0) != GetCandidate ( )")) return {};
    const tag_t prototype = OCC_is_occurrence(candidate_) ? OCC_ask_prototype_of_occ(candidate_) : candidate_;
    const tag_t part = TAG_ask_pointer_of_tag(prototype) ? PART_ask_part_of_object(prototype) : NULL_TAG;
    // A part that does not load is no failure here: its tags still make a reference.
    if (PART_load_status_t ignored; part != NULL_TAG) PART_load_part_of_tag(part, &ignored);

    trace(token::load, "ControlString::ConstructString()\n");
    traceTag("    Candidate entity = %s\n", candidate_);
    traceTag("    Proto part       = %s\n", part);
    traceTag("    Work part        = %s\n", CONTEXT_ask_work_part());

    String text = fragmentOf(candidate_, prototype);
    if (!text.IsEmpty() && !transient && !DataManager::IsActive()) text = partFileUri(part, fullPath, text.View());
    if (isTracing(token::load)) {
        trace(token::load, "    Control String   = \"%s\"\n", printable(text.View()).c_str());
    }
    return UString{text.View()};
}

std::string partFileUri(tag_t part, bool fullPath, std::string_view fragment) {
    const std::string fileName = PART_ask_filename_of_part(part);
    return PART_ask_uri_for_filename(fullPath ? fileName : CFI_split_filespec(fileName).name, fragment);
}

}  // namespace KQR::Dravo
