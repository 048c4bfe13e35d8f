/*
 * Answers the host's question of which kernel bodies a ZJ or QN representation stands for, and
 * gives access to the entities behind a handle. The handles of the representation itself are tried
 * first. If they were set in memory they are taken as embedded bodies, otherwise they must be
 * kernel handles, and the compound representations are the fallback when neither case settles the
 * matter. Bodies, facet bodies and the flags about skipped geometry all gather in one ZJBodyOutput
 * that is handed down through the collectors. Materials are applied last, once the bodies have
 * been resolved.
 */
#include <algorithm>
#include <cstdint>
#include <new>

#include "adapters/handle_records.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/representation.h"
#include "objects/kqdravo_document_query.h"
#include "representations/external_ref.h"
#include "representations/facet_bodies.h"
#include "representations/loadability.h"
#include "representations/materials.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

constexpr AuthorCode embeddingAuthors[] = {AuthorCodeSTEP, AuthorCode3MF, AuthorCodeOBJ, AuthorCodeIFC};
constexpr const char* embeddingCatiaExtensions[] = {"catproduct", "cgr", "catpart"};

String documentURIOf(const Representation& representation) {
    const auto* document = Cast<Document>(representation.GetDocument());
    return document ? ask_document_uri(document) : "NULL-pointer Document";
}

/// Whether its handles were set in memory, by a translator or by the host.
bool HasEmbeddedHandles(const Representation& representation) {
    return representation.NumberOfCompoundReps() == 0 && representation.GetExternalRefURI().IsEmpty();
}

bool canHaveEmbeddedHandles(const Representation& representation) {
    const AuthorCode author = authorOf(representation);
    // For CATV5 the author alone does not settle it, and the extension of the document decides. A
    // URI ending in "CATPart" qualifies, as case is ignored.
    if (author != AuthorCodeCATV5) return std::ranges::count(embeddingAuthors, author) > 0;
    const String extension = Pointer{documentURIOf(representation)}.GetExtension();
    return std::ranges::any_of(embeddingCatiaExtensions,
                               [&](const char* candidate) { return equalsIgnoringCase(candidate, extension); });
}

const Configuration* Get3MFAdapterConfiguration() {
    return ConfigurationRef::GetActiveConfiguration()->Get("adapters/3MF");
}

void addFacetBodyIfWanted(const Handle& shape, ZJBodyOutput& output) {
    const Configuration* options = Get3MFAdapterConfiguration();
    // Without a configuration for the adapter no facet body is asked for, and the QN shape is
    // passed over silently.
    if (!options) return;
    const String type = options->GetValue("FacetBodyType");
    if (type != "VZFACET") {
        return ERROR_assertion_failed("The facet body option %s is not recognized.", printable(type.View()).c_str());
    }
    // The data is taken for a QnkEntity without a test. What kind of entity it is gets checked in
    // AddQNFacetBody, which ignores all but tri-strip sets.
    AddQNFacetBody(static_cast<const QnkEntity*>(shape.GetData()), output.facetBodies);
}

void append(const std::vector<int>& entities, ZJBodyOutput& output) {
    output.bodies.insert(output.bodies.end(), entities.begin(), entities.end());
}

void addEmbedded(const Handle& handle, ZJBodyOutput& output) {
    // QN is tested first because its data is a pointer to a shape. In the last branch it would be
    // mistaken for a body.
    if (hasFormat(handle, handleFormat::qn)) {
        addFacetBodyIfWanted(handle, output);
    } else if (isKernelHandle(handle)) {
        append(kernelEntitiesOf(handle), output);
    } else {
        // A translator names its bodies' format as it likes.
        output.bodies.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(handle.GetData())));
    }
}

void CollectEmbeddedHandleBodies(const Representation& representation, const Array<Handle>& handles,
                                 ZJBodyOutput& output) {
    debugCheck(canHaveEmbeddedHandles(representation), "canHaveEmbeddedHandles(zj_rep)");
    for (const Handle& handle : handles) {
        // Null entries are passed over so that the remaining bodies still arrive. The check below
        // reports them in a single message, however many there are.
        if (handle.GetData()) addEmbedded(handle, output);
    }
    if (!std::ranges::all_of(handles, &Handle::GetData)) {
        ERROR_assertion_failed("NULL bodies detected in Representation (%s) in Document \"%s\"",
                               printable(representation.GetId().View()).c_str(),
                               printable(documentURIOf(representation).View()).c_str());
    }
}

void rejectFormat(const String& format) {
    // With the XML output trace on, a foreign format may be a result of the tracing itself, so it
    // is reported as an assertion and the caller goes on without these handles.
    if (!isTracing(token::outputXml)) {
        ERROR_internal("ExternalRef handles have unknown format %s", printable(format.View()).c_str());
    }
    ERROR_assertion_failed(
        "This assertion may have occurred because KQDRAVO_RDEBUG_OUTPUT_XML is set.  Unset the RDEBUG switch and try "
        "it again");
}

/// Whether the handles gave any.
bool CollectHandleBodies(const Array<Handle>& handles, ZJBodyOutput& output) {
    // All handles are checked before any is used. One of a foreign format rejects the whole array,
    // and nothing has been appended by then.
    if (const auto other = std::ranges::find_if_not(handles, isKernelHandle); other != handles.end()) {
        rejectFormat(other->GetFormat());
        return false;
    }
    const std::vector<int> entities = kernelEntitiesOf(handles);
    append(entities, output);
    return !entities.empty();
}

void CollectCompoundRepBodies(const Representation& representation, bool resolve, ZJBodyOutput& output) {
    for (const auto& [compound, verdict] : judgeCompoundsOf(representation)) {
        // The flags add up over all compounds. A construction compound that is loaded sets just
        // constructionFound, while one that is not sets constructionSkipped as well, whatever the
        // reason for its refusal. The two reference-set flags work the same way.
        output.constructionFound |= verdict.isConstruction;
        output.constructionSkipped |= verdict.isConstruction && !verdict;
        output.refsetMarkMissing |= verdict.refsetMissing;
        output.refsetSkipped |= verdict.refsetMissing && !verdict;
        // Refused compounds are not resolved at all, which also spares loading their locations.
        if (verdict) CollectHandleBodies(geometryHandles(resolve, compound), output);
    }
}

void collectBodies(Representation& representation, bool resolve, ZJBodyOutput& output) {
    if (const Array<Handle> handles = geometryHandles(resolve, representation); !handles.empty()) {
        // Embedded handles end the search even if they yield no body, since such a representation
        // has no compounds to fall back on.
        if (HasEmbeddedHandles(representation)) return CollectEmbeddedHandleBodies(representation, handles, output);
        if (CollectHandleBodies(handles, output)) return;
        // The representation's own handles gave nothing. This is reported, and the compounds are
        // then tried as if there had been no handles.
        ERROR_assertion_failed("Representation element found with resolved handles that do not contribute any bodies.");
    }
    CollectCompoundRepBodies(representation, resolve, output);
}

bool hasBodyFormat(const Representation& representation) {
    const eRepresentationFormatType format = representation.GetFormat();
    return format == eRepresentationFormatTypeZJ || format == eRepresentationFormatTypeQN;
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

bool DRAVO_representation_zj_ask_bodies(Representation* representation, const ZJBodyInput* input,
                                        ZJBodyOutput* output) try {
    requireArgument(representation, "representation");
    requireArgument(input, "input");
    requireArgument(output, "output");
    if (!representation || !hasBodyFormat(*representation)) {
        ERROR_internal("This is not a ZJ or QN representation element");
    }
    const ResolverScope resolver;
    // Scope and allowed formats both stay in force until the return, so they also cover the
    // materials step.
    const AllowedFormats allowed{"ZJ", "QN"};
    collectBodies(*representation, input->resolveExternalRefs, *output);
    // Must follow the collecting: colours go to faces of what is loaded at the location, and
    // before the bodies are resolved there may be nothing there to colour.
    if (input->resolveExternalRefs && input->applyMaterials) ApplyEntityMaterials(*representation);
    // Facet bodies do not count for the answer. The collectors append without clearing, so bodies
    // that the caller left in the output would count too.
    return !output->bodies.empty();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_zj_rep_handle_ask_entities(const ZJRepHandle* handle, int** entities) try {
    requireArgument(handle, "handle");
    return handOver(handle->getEntities(), entities);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_zj_rep_handle_ask_entities_in_context(const ZJRepHandle* handle, const ZJRepContext* context,
                                                int** entities) try {
    requireArgument(handle, "handle");
    // Cleared before the context is resolved, so that the caller is not left with an old pointer
    // if that step throws.
    if (entities) *entities = nullptr;
    return handOver(handle->resolve(context), entities);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_zj_rep_handle_ask_entity(const ZJRepHandle* handle) try {
    requireArgument(handle, "handle");
    // 0 stands for a handle without entities. If there are several, the first is given.
    return handle->getEntities().empty() ? 0 : handle->getEntities().front();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
