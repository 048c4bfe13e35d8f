#include <new>

#include "documents/application_ref.h"
#include "dravo60/dravo60.h"
#include "kqdravo/document.h"
#include "kqdravo/document_query.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/uri_resolver.h"

using dravo60::DocumentBase;
using dravo60::ProductRevisionView;
using dravo_api::Object;

namespace {

using ResolveEntry = dravo_api::Result (ProductRevisionView::*)(int, dravo_api::Handle&, dravo_api::Configuration*);

/// What entry `index` of one of the part's reference lists leads to; null when it is absent or does not resolve.
Object* resolveInPart(ProductRevisionView* part, ResolveEntry resolve, int index) {
    if (!part) return nullptr;
    const KQR::Dravo::ResolverScope resolver;
    dravo_api::Handle handle;
    (part->*resolve)(index, handle, nullptr);
    return handle.GetObject();
}

}  // namespace

Object* DRAVO_document_ask_3d_annotation_group(DocumentBase* document) try {
    return resolveInPart(DRAVO_document_ask_part(document), &ProductRevisionView::ResolveAnn3DGroupURI, 0);
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

Object* DRAVO_document_ask_construction_geometry(DocumentBase* document) try {
    return resolveInPart(DRAVO_document_ask_part(document), &ProductRevisionView::ResolveGeometryURI, 0);
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

dravo60::Ann3DInstanceGroup* DRAVO_document_ask_3d_ann_instance_group(DocumentBase* document) try {
    ProductRevisionView* part = DRAVO_document_ask_part(document);
    for (int index = 0;; ++index) {
        Object* instance = resolveInPart(part, &ProductRevisionView::ResolveGDEInstanceURI, index);
        if (!instance || instance->Is(dravo60::dravoClassAnn3DInstanceGroup)) {
            return static_cast<dravo60::Ann3DInstanceGroup*>(instance);
        }
    }
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

dravo60::ExternalReference* DRAVO_document_add_external_ref(DocumentBase* document, const char* application,
                                                            const char* label, const char* version) try {
    if (!document) return nullptr;
    auto* reference = KQR::Dravo::makeChild<dravo60::ExternalReference>(document);
    KQR::Dravo::addApplicationRef(*reference, application, label, version);
    return reference;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

Object* DRAVO_document_resolve_id(DocumentBase* document, const char* id) try {
    return document ? document->ResolveId(KQR::Dravo::DRAVO_from_locale(id)) : nullptr;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

int DRAVO_document_base_ask_next_id() { return 0; }
