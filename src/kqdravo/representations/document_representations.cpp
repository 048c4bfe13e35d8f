/*
 * Answers questions about the representations of a document's part: which have a given format,
 * which ZJ ones can be loaded, and which mass properties apply. The queries by format rest on
 * representationsOf, and loadability is judged by IsRepresentationLoadable and judgeCompoundsOf.
 * Running out of memory is raised as an error here, not returned as a result.
 */
#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqdravo/object_geometry.h"
#include "kqdravo/representation.h"
#include "objects/kqdravo_mass_properties.h"
#include "representations/loadability.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/host_memory.h"

using namespace dravo_api;
using namespace dravo60;
using namespace KQR::Dravo;

namespace {

/// Those of the document's part.
Array<Representation*> representationsOf(DocumentBase* document, const eRepresentationFormatType& format) {
    // Stays empty when the document has no part, so callers need no check of their own.
    Array<Representation*> representations;
    if (const ProductRevisionView* part = DRAVO_document_ask_part(document)) part->GetRepresentations(representations);
    // Erasing keeps the order of the rest, so the first match is the first that the part lists.
    std::erase_if(representations, [&](const Representation* candidate) { return candidate->GetFormat() != format; });
    return representations;
}

Representation* firstOf(const Array<Representation*>& representations) {
    return representations.empty() ? nullptr : representations.front();
}

// Compounds that cannot be loaded are passed over even if they carry mass properties.
const MassProperties* findCompoundMassProperties(const Representation& representation) {
    for (const auto& [compound, verdict] : judgeCompoundsOf(representation)) {
        if (!verdict) continue;
        if (const MassProperties* found = FindMassProperties(&compound)) return found;
    }
    return nullptr;
}

// Goes depth first: a loadable representation is asked, then its compounds, and only then the next
// representation. Properties on a compound of the first therefore win over those directly on the
// second. A representation that is not loadable is skipped together with its compounds.
const MassProperties* FindDocumentMassProperties(DocumentBase* document) {
    for (Representation* representation : representationsOf(document, eRepresentationFormatTypeZJ)) {
        if (!IsRepresentationLoadable(representation)) continue;
        if (const MassProperties* found = FindMassProperties(representation)) return found;
        if (const MassProperties* found = findCompoundMassProperties(*representation)) return found;
    }
    return nullptr;
}

}  // namespace

Representation* DRAVO_document_ask_zj_representation(DocumentBase* document) try {
    return firstOf(representationsOf(document, eRepresentationFormatTypeZJ));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Representation* DRAVO_document_ask_yrn_representation(DocumentBase* document) try {
    return firstOf(representationsOf(document, eRepresentationFormatTypeBexaYRN));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_document_ask_cgm_representation(DocumentBase* document, Representation*** representations) try {
    Array<Representation*> drawings = representationsOf(document, eRepresentationFormatTypeCGM);
    // The second format is only a fallback, and the two are never mixed: one CGM and two BexaCGM
    // drawings give just the one.
    if (drawings.empty()) drawings = representationsOf(document, eRepresentationFormatTypeBexaCGM);
    return handOver(drawings, representations);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_document_ask_loadable_zj_representations(DocumentBase* document, Representation*** representations,
                                                   bool* refsetMarkMissing, bool* refsetSkipped) try {
    requireArgument(refsetMarkMissing, "refsetMarkMissing");
    requireArgument(refsetSkipped, "refsetSkipped");
    *refsetMarkMissing = false;
    *refsetSkipped = false;
    Array<Representation*> loadable;
    for (Representation* representation : representationsOf(document, eRepresentationFormatTypeZJ)) {
        // The flags gather over all ZJ representations, including those left out of the list. One
        // that is loadable despite a missing refset sets only refsetMarkMissing; one that is not
        // loadable and misses its refset sets both. So refsetSkipped is never true without
        // refsetMarkMissing.
        const Loadability verdict = IsRepresentationLoadable(representation);
        if (verdict) loadable.push_back(representation);
        *refsetMarkMissing |= verdict.refsetMissing;
        *refsetSkipped |= verdict.refsetMissing && !verdict;
    }
    return handOver(loadable, representations);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_ask_mass_properties(Object* object, DRAVO_mass_properties_s* properties) try {
    requireArgument(properties, "properties");
    // A document is searched through its part's representations; any other object is asked
    // directly.
    auto* document = Cast<Document>(object);
    const MassProperties* found =
        document ? raisingHostErrors([&] { return FindDocumentMassProperties(document); }) : FindMassProperties(object);
    // When nothing is found, the caller's structure is left as it was and only the false return
    // tells of it.
    if (found) FillMassProperties(*found, *properties);
    return found != nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
