#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/assembly.h"
#include "kqdravo/document_query.h"
#include "kqdravo/object.h"
#include "kqhost/files.h"
#include "references/part_file_names.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using dravo60::Instance;
using dravo60::ProductRevisionView;
using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::Pointer;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

Object* ResolveInstancePartURI(Instance& instance) {
    dravo_api::Handle target;
    if (instance.ResolvePartURI(target).HasError()) {
        DRAVO_object_display(true, &instance, "Cannot resolve Instance partRef attribute");
    }
    return target.GetObject();
}

void referToFile(const String& uri, DRAVO_part_ref_s& part) {
    part.fileSpec = dravo_to_ustring(uri);
    part.isExternal = true;
}

bool IsSTEPAuthored(const ProductRevisionView& view) {
    return DRAVO_document_ask_author(&documentOfView(view), nullptr) == AuthorCodeSTEP;
}

bool GetEmbeddedFileSpec(const ProductRevisionView& view, DRAVO_part_ref_s& part) {
    const dravo60::Representation* representation = view.GetRepresentation(0);
    const String uri = representation ? representation->GetExternalRefURI() : String{};
    if (uri.IsEmpty() || !Pointer{uri}.GetFragment().IsEmpty()) return false;
    referToFile(uri, part);
    if (isTracing(token::load)) {
        trace(token::load, "DRAVO_object_resolve_partRef(): Found embedded filespec \"%s\".\n",
              printable(uri.View()).c_str());
    }
    return true;
}

UString componentNameOf(const Instance& instance, const ProductRevisionView& view) {
    if (instance.HasName()) {
        const String name = instance.GetName();
        if (isTracing(token::load)) {
            trace(token::load, "DRAVO_object_resolve_partRef(): Returning string \"%s\" which is the Instance name.\n",
                  printable(name.View()).c_str());
        }
        return dravo_to_ustring(name);
    }
    UString generated = GetInternalFileSpec(view, {});
    DRAVO_object_display(false, &instance, "This Instance object does not have a name");
    ERROR_assertion_failed("DRAVO_object_resolve_partRef(): Returning string \"%s\" because the Instance has no name.",
                           printable(generated.utf8_view()).c_str());
    return generated;
}

bool isFileSpec(const String& name) {
    const Pointer pointer{name};
    return !pointer.GetPath().IsEmpty() && CFI_get_file_type_from_extension(pointer.GetExtension()) != 0;
}

UString fileSpecOf(const ProductRevisionView& view) {
    if (!view.HasName()) return GetInternalFileSpec(view, {});
    const String name = view.GetName();
    if (isFileSpec(name)) {
        if (isTracing(token::load)) {
            trace(token::load, "DRAVO_object_resolve_partRef(): String \"%s\" is a valid filespec.\n",
                  printable(name.View()).c_str());
        }
        return dravo_to_ustring(name);
    }
    if (isTracing(token::load)) {
        trace(token::load, "DRAVO_object_resolve_partRef(): String \"%s\" is not a valid filespec.\n",
              printable(name.View()).c_str());
    }
    return GetInternalFileSpec(view, name);
}

void GetPartRefFileSpec(const Instance& instance, ProductRevisionView& view, DRAVO_part_ref_s& part) {
    if (DRAVO_object_is_marked(&view, DRAVO_marker_feature_node)) part.componentName = componentNameOf(instance, view);
    part.fileSpec = fileSpecOf(view);
}

void referToStoredPart(const Instance& instance, DRAVO_part_ref_s& part) {
    auto* view = Cast<ProductRevisionView>(part.resolvedObject);
    if (!view) {
        return DRAVO_object_display(
            true, part.resolvedObject,
            "DRAVO_object_resolve_partRef passed an Instance that resolves an unexpected object");
    }
    if (!IsSTEPAuthored(*view) || !GetEmbeddedFileSpec(*view, part)) GetPartRefFileSpec(instance, *view, part);
}

void resolvePart(Instance& instance, DRAVO_part_ref_s& part) {
    if (!instance.HasPartURI()) {
        part.fileSpec = "UnknownComponentPart";
        DRAVO_object_display(false, &instance,
                             "Instance passed to DRAVO_object_resolve_partRef does not have a partRef");
        return;
    }
    const String uri = instance.GetPartURI();
    part.resolvedObject = ResolveInstancePartURI(instance);
    if (uri.View().starts_with('#')) {
        referToStoredPart(instance, part);
    } else {
        referToFile(uri, part);
    }
}

}  // namespace
}  // namespace KQR::Dravo

void DRAVO_object_resolve_partRef(Object* instance, DRAVO_part_ref_s* part) try {
    KQR::Dravo::requireArgument(part, "part");
    const KQR::Dravo::ResolverScope resolver;
    part->isExternal = false;
    part->fileSpec = part->componentName = {};
    part->resolvedObject = nullptr;
    if (auto* placed = Cast<Instance>(instance)) {
        KQR::Dravo::resolvePart(*placed, *part);
    } else {
        DRAVO_object_display(true, instance, "DRAVO_object_resolve_partRef passed an inappropriate object");
    }
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
