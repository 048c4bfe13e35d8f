#include "representations/document_bodies.h"

#include <algorithm>
#include <unordered_set>

#include "adapters/handle_records.h"
#include "adapters/received_parts.h"
#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/error.h"
#include "representations/external_ref.h"
#include "representations/loadability.h"
#include "support/kernel.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

/// Gathers the handles of a document's loadable "ZJ" representations, of their compound representations, and of the
/// files that were received for them.
class HandleWalk {
public:
    struct Entry {
        Handle handle;
        bool hasLocation;
    };

    /// The SW translator makes bodies as it reads the document, and tells of them only when they are resolved.
    explicit HandleWalk(Document& document)
        : document_{document}, resolve_{DRAVO_document_ask_author(&document, nullptr) == AuthorCodeSWAdapter} {
        const AllowedFormats allowed{"ZJ", "QN"};
        visitEach(document, &Document::GetProductDefs);
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <class Parent, class Base, class Child>
    void visitEach(const Parent& parent, void (Base::*getChildren)(Array<Child*>&) const) {
        Array<Child*> children;
        (parent.*getChildren)(children);
        for (Child* child : children) visit(*child);
    }

    void visit(const ProductDef& definition) {
        visitEach(definition, &ProductDef::GetInstanceGraphs);
        if (definition.NumberOfInstanceGraphs() > 0) visitEach(definition, &ProductDef::GetProductViews);
        visitEach(definition, &ProductDef::GetParts);
    }

    void visit(const InstanceGraph& graph) { visitEach(graph, &InstanceGraph::GetParts); }
    void visit(const ProductView& view) { visitEach(view, &ProductView::GetOccurrences); }
    void visit(const ProductRevisionView& part) { visitEach(part, &ProductRevisionView::GetRepresentations); }
    void visit(const Occurrence& occurrence) { visitEach(occurrence, &Occurrence::GetRepresentations); }

    void visit(Representation& representation) {
        const eRepresentationFormatType format = representation.GetFormat();
        if (format == eRepresentationFormatTypeQN) return;
        // No other format hands bodies to the host, but its location may lead to some all the same.
        if (format != eRepresentationFormatTypeZJ) return addFileOf(representation, representation.GetExternalRefURI());
        if (!IsRepresentationLoadable(&representation)) return;
        addHandlesOf(representation);
        for (const auto& [compound, verdict] : judgeCompoundsOf(representation)) {
            if (verdict) addHandlesOf(compound);
        }
        visitEach(representation, &Representation::GetEntityMaterials);
    }

    void visit(const EntityMaterial& material) { visitEach(material, &EntityMaterial::GetEntityRefs); }

    void visit(const EntityRef& entity) {
        if (const auto* locator = Cast<LocatorRef>(&entity)) addFileOf(*locator, locator->GetLocationURI());
    }

    void addHandlesOf(ExternalRep& representation) {
        const bool hasLocation = representation.HasExternalRefURI();
        try {
            for (const Handle& handle : geometryHandles(resolve_, representation)) {
                entries_.push_back({handle, hasLocation});
            }
        } catch (const KQR::Error::Exception& error) {
            // A location that raises must not keep its document from being closed.
            error.Report();
        }
        addFileOf(representation, representation.GetExternalRefURI());
    }

    /// A file is received whole for one body or face of it, and also for a path that then finds nothing.
    void addFileOf(const Object& holder, const String& location) {
        if (location.IsEmpty() || !hasPartsReceivedBy(document_)) return;
        for (const Array<Handle>* parts : partsReceivedBy(document_, holder.MakePointer(location))) {
            if (!files_.insert(parts).second) continue;
            for (const Handle& handle : *parts) entries_.push_back({handle, true});
        }
    }

    const Document& document_;
    bool resolve_;
    std::vector<Entry> entries_;
    std::unordered_set<const Array<Handle>*> files_;
};

/// What the handles name, and what their paths started from, which may be all that a translator made.
std::vector<int> entitiesBehind(const HandleWalk& walk) {
    UniqueTags entities;
    std::unordered_set<const void*> sharedInputs;
    for (const HandleWalk::Entry& entry : walk.entries()) {
        entities.add(kernelEntitiesOf(entry.handle));
        const ZJRepHandle* record = ZJRepHandle::fromHandle(entry.handle);
        if (record && sharedInputs.insert(record->getInputs().data()).second) entities.add(record->getInputs());
    }
    return std::move(entities).list();
}

/// A located body may have been spared while others of its file were deleted, which must then be received again.
bool isStale(const HandleWalk::Entry& entry) {
    if (entry.hasLocation && ZJRepHandle::fromHandle(entry.handle)) return true;
    return !std::ranges::all_of(kernelEntitiesOf(entry.handle), WV_ENTITY_is);
}

}  // namespace

void DeleteDocumentKernelBodies(Document& document) {
    const ResolverScope resolver;
    const HandleWalk walk{document};
    const int count = deleteKernelParts(entitiesBehind(walk));
    for (const HandleWalk::Entry& entry : walk.entries()) {
        if (isStale(entry)) resolver->DeregisterObject(entry.handle);
    }
    trace(token::load, "\t%d Tarvex bodies have been deleted\n", count);
}

}  // namespace KQR::Dravo
