#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/reference.h"
#include "kqhost/log.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/text.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;
using namespace KQR::Dravo;

namespace {

/// Whether `result` is OK.
bool noteIfUnresolved(const Result& result) {
    if (result.HasError())
        ERROR_note("can't resolve instancedRef, error: %s \n", printable(messageOr(result, "NULL")).c_str());
    return result.Ok();
}

Array<Object*> instancesOf(GDE& gde) {
    Array<Object*> instances;
    Result latest;
    for (int index = 0, count = gde.NumberOfGDEInstanceURIs(); index < count; ++index) {
        Handle instance;
        latest = gde.ResolveGDEInstanceURI(index, instance);
        if (instance.IsObject()) instances.push_back(instance.GetObject());
    }
    noteIfUnresolved(latest);
    return instances;
}

Array<Representation*> allRepresentationsOf(ProductRevisionView& part) {
    Array<Representation*> representations;
    part.GetRepresentations(representations);
    Array<IdObject*> targets;
    part.ResolveRepresentationRefs(targets);
    for (IdObject* target : targets) {
        if (auto* representation = Cast<Representation>(target)) representations.push_back(representation);
    }
    return representations;
}

}  // namespace

IdObject* DRAVO_object_resolve_viewRef(Object* object, bool displayControl) try {
    auto* view = Cast<ProductView>(object);
    if (!view) return nullptr;
    const ResolverScope resolver;
    if (displayControl && view->HasDisplayControlRef()) return view->ResolveDisplayControlRef();
    if (!displayControl && view->HasViewControlRef()) return view->ResolveViewControlRef();
    ERROR_note("can't resolve viewRef\n");
    return nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Object* DRAVO_object_resolve_ann3dInstancedRef(Object* object, bool preferDisplay) try {
    auto* annotation = Cast<Ann3DInstance>(object);
    if (!annotation) return nullptr;
    const bool takeDisplay = preferDisplay && annotation->HasDisplayURI();
    if (!takeDisplay && !annotation->HasInstancedURI()) return nullptr;
    const ResolverScope resolver;
    Handle target;
    const Result result = takeDisplay ? annotation->ResolveDisplayURI(target) : annotation->ResolveInstancedURI(target);
    return noteIfUnresolved(result) ? target.GetObject() : nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_object_resolve_gdeInstancedRefs(Object* object, Object*** instances) try {
    const ResolverScope resolver;
    auto* gde = Cast<GDE>(object);
    return handOver(gde ? instancesOf(*gde) : Array<Object*>{}, instances);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_object_resolve_lightSourceRefs(Object* object, IdObject*** lights) try {
    const ResolverScope resolver;
    Array<IdObject*> targets;
    if (auto* displayControl = Cast<DisplayControl>(object)) displayControl->ResolveLightSourceRefs(targets);
    return handOver(targets, lights);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_part_ask_all_representations(Object* object, Representation*** representations) try {
    auto* part = Cast<ProductRevisionView>(object);
    return handOver(part ? allRepresentationsOf(*part) : Array<Representation*>{}, representations);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_object_ask_occ_last_instance_ref_uri(Object* object) try {
    const auto* occurrence = Cast<Occurrence>(object);
    const int count = occurrence ? occurrence->NumberOfInstanceURIs() : 0;
    return count > 0 ? SM_string_copy(occurrence->GetInstanceURI(count - 1)) : nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
