#include "adapters/ngid_resolution.h"

#include <set>
#include <string>

#include "adapters/ngid_text.h"
#include "dravo60/dravo60.h"
#include "kqhost/assembly.h"
#include "kqhost/data_manager.h"
#include "kqhost/error.h"
#include "kqhost/part.h"
#include "kqhost/visualisation.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

constexpr std::size_t traceRuleWidth = 80;

std::string workPartName() {
    const std::string name = PART_ask_filename_of_part(CONTEXT_ask_work_part());
    return name.empty() ? "<null>" : printable(name);
}

void traceStart(const dravo_api::String& ngid) {
    if (!isTracing(token::ngid)) return;
    ERROR_lprintf("NGID adapter: ResolveExternalReference with current work part %s\n", workPartName().c_str());
    ERROR_lprintf("     refNgid: %s\n", printable(ngid.View()).c_str());
}

bool isResolved(tag_t partOccurrence) {
    return partOccurrence != NULL_TAG && OCC_is_part_of_part_occ_loaded(partOccurrence);
}

void traceOutcome(tag_t partOccurrence, const NGIDValues& threads) {
    if (!isTracing(token::ngid)) return;
    ERROR_lprintf("%s\n", std::string(traceRuleWidth, '*').c_str());
    ERROR_lprintf(isResolved(partOccurrence) ? "NGID Adapter resolved partOcc for the following:\n"
                                             : "NGID Adapter unable to resolve partOcc for the following:\n");
    ERROR_lprintf("    PartName = %s\n", workPartName().c_str());
    ERROR_lprintf("    PartOcc  = &%p\n", static_cast<void*>(TAG_ask_pointer_of_tag(partOccurrence)));
    ERROR_lprintf("    Threads  = ");
    for (const std::string& thread : threads) ERROR_lprintf("%s ", printable(thread).c_str());
    ERROR_lprintf("\n\n");
}

tag_t followThreads(ThreadKind kind, const NGIDValues& threads) {
    const tag_t workPart = CONTEXT_ask_work_part();
    const auto* occPart = OM::TagToTypedPointer<OCC_part>(PART_ask_occ_part_of_part(workPart));
    if (threads.empty() || !occPart) return NULL_TAG;
    const tag_t partOccurrence = occPart->FindPartOccurrence(kind, threads);
    traceOutcome(partOccurrence, threads);
    if (isResolved(partOccurrence)) {
        PART_note_resolved_threads(workPart, threads);
    } else {
        PART_note_unresolved_threads(workPart, kind, threads);
    }
    return partOccurrence;
}

tag_t findPartOccOfLastPair(const NGIDValues& scopes, const NGIDValues& ids) {
    if (scopes.empty() || ids.empty()) return NULL_TAG;
    return partOccurrenceInRootPart(QnFindInNGIDMap(scopes.back(), ids.back()));
}

tag_t NGIDFindPartOccOfLastValue(const NGIDValues& ids) { return findPartOccOfLastPair({""}, ids); }

tag_t findByModelElement(std::string_view ngid) {
    const NGIDValues elements = NGIDValuesOf(NGIDKey::modelElement, ngid);
    if (const tag_t found = findPartOccOfLastPair(NGIDValuesOf(NGIDKey::subset, ngid), elements)) return found;
    return NGIDFindPartOccOfLastValue(elements);
}

tag_t findByNodeName(std::string_view ngid) {
    const NGIDValues names = NGIDValuesOf(NGIDKey::nodeName, ngid);
    const tag_t instance = names.empty() ? NULL_TAG : QnFindQNNameInNGIDMap(names.back());
    if (instance == NULL_TAG) trace(token::ngid, "Error: NGID resolution based on QN_PROP_NAME fails.\n");
    return partOccurrenceInRootPart(instance);
}

tag_t findByLastThreads(std::string_view ngid) {
    const NGIDValues cloneStable = NGIDValuesOf(NGIDKey::cloneStableThread, ngid);
    const NGIDValues instanceThreads = NGIDValuesOf(NGIDKey::instanceThread, ngid);
    if (const tag_t found = findPartOccOfLastPair(cloneStable, instanceThreads)) return found;
    if (const tag_t found = NGIDFindPartOccOfLastValue(cloneStable)) return found;
    return NGIDFindPartOccOfLastValue(instanceThreads);
}

/// The host's maps may still name an instance that has been deleted.
tag_t tolerating(tag_t (*find)(std::string_view), std::string_view ngid) {
    try {
        return find(ngid);
    } catch (const Error::Exception&) {
        ERROR_lprintf("Error: Invalid instance tag\n");
        return NULL_TAG;
    }
}

tag_t findInMaps(std::string_view ngid) {
    if (const tag_t found = tolerating(findByModelElement, ngid)) return found;
    const bool namesNode = NGIDHasChainThenConcat(ngid) && NGIDKeyAfterLastConcat(NGIDKey::nodeName, ngid);
    return tolerating(namesNode ? findByNodeName : findByLastThreads, ngid);
}

tag_t NGIDResolveByMapIds(const dravo60::ExternalReference& reference) {
    if (!NGIDCheckWorkPart() || !reference.HasNGID()) return NULL_TAG;
    const dravo_api::String ngid = reference.GetNGID();
    traceStart(ngid);
    const tag_t partOccurrence = findInMaps(ngid.View());
    traceOutcome(partOccurrence, NGIDValuesOf(NGIDKey::modelElement, ngid.View()));
    return partOccurrence;
}

}  // namespace

bool NGIDCheckWorkPart() {
    if (CONTEXT_ask_work_part() != NULL_TAG) return true;
    ERROR_lprintf("NGID Adapter: No work part when trying to ResolvePartOcc\n");
    ERROR_assertion_failed("No work part when trying to ResolvePartOcc");
    return false;
}

tag_t NGIDResolveByThreads(const dravo60::ExternalReference& reference) {
    if (!NGIDCheckWorkPart() || !reference.HasNGID() || !DataManager::IsActive()) return NULL_TAG;
    const dravo_api::String ngid = reference.GetNGID();
    traceStart(ngid);
    if (NGIDValues threads; NGIDCollectValues(NGIDKey::cloneStableThread, ngid.View(), threads)) {
        return followThreads(ThreadKind::CloneStable, threads);
    }
    return followThreads(ThreadKind::Instance, NGIDValuesOf(NGIDKey::instanceThread, ngid.View()));
}

tag_t NGIDGetPartOcc(const dravo60::ExternalReference& reference) {
    const tag_t byThreads = NGIDResolveByThreads(reference);
    if (byThreads == NULL_TAG) return NGIDResolveByMapIds(reference);
    return OCC_ask_part_occ_of_instance(OCC_ask_instance_of_part_occ(byThreads));
}

tag_t partOccurrenceInRootPart(tag_t instance) {
    if (instance == NULL_TAG) return NULL_TAG;
    const std::set<tag_t> occurrences = OCC_ask_part_occs_of_instance_in_part(instance, CONTEXT_ask_root_part());
    return occurrences.empty() ? NULL_TAG : *occurrences.begin();
}

}  // namespace KQR::Dravo
