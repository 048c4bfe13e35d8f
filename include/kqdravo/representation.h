#pragma once

#include <vector>

#include "kqdravo/export.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/tag.h"

struct KQXML_context_t;

namespace dravo60 {
class Document;
class DocumentBase;
class Representation;
}  // namespace dravo60

namespace KQR::Dravo {

struct ZJBodyInput {
    /// False loads nothing, and takes only what has been loaded or given before.
    bool resolveExternalRefs = true;
    /// Has the representation's materials colour their faces; only together with `resolveExternalRefs`.
    bool applyMaterials = false;
};

/// Is only ever added to, so each question takes a fresh one.
struct ZJBodyOutput {
    /// A compound representation is construction geometry; such a one was not loaded.
    bool constructionFound = false;
    bool constructionSkipped = false;
    /// A compound representation belongs to a representation without its reference-set mark; such a one was not loaded.
    bool refsetMarkMissing = false;
    bool refsetSkipped = false;
    /// Kernel tags in the order found: of bodies as a rule, but a location may also name faces or an assembly.
    std::vector<int> bodies;
    std::vector<tag_t> facetBodies;
};

}  // namespace KQR::Dravo

extern "C" {

// A null document is answered like one without representations. With null for an array that it answers, a function
// only counts.

/// The first "ZJ", or the first "BexaYRN", representation of the document's part; null when there is none.
KQDRAVO_API dravo60::Representation* DRAVO_document_ask_zj_representation(dravo60::DocumentBase* document);
KQDRAVO_API dravo60::Representation* DRAVO_document_ask_yrn_representation(dravo60::DocumentBase* document);

/// The "CGM" representations of the document's part, or else its "BexaCGM" ones. Answers the length of the array, which
/// is null when empty and is freed with SM_free.
KQDRAVO_API int DRAVO_document_ask_cgm_representation(dravo60::DocumentBase* document,
                                                      dravo60::Representation*** representations);

/// Likewise its "ZJ" representations that DRAVO_object_is_VZ_loadable accepts. The flags tell whether one lacks its
/// reference-set mark, and whether one was left out for that.
KQDRAVO_API int DRAVO_document_ask_loadable_zj_representations(dravo60::DocumentBase* document,
                                                               dravo60::Representation*** representations,
                                                               bool* refsetMarkMissing, bool* refsetSkipped);

/// Whether the host should load a Representation or a CompoundRep, by its format, its reference-set mark and the
/// user's gateway preferences. False for null and for any other object.
KQDRAVO_API bool DRAVO_object_is_VZ_loadable(dravo_api::Object* object);

/// The geometry of a "ZJ" or "QN" representation, or else of its loadable compound representations. True when there is
/// a kernel body; facet bodies do not count. Raises a fatal error for another format, and for a location that leads to
/// something else than kernel entities. One that does not resolve is logged.
///
/// Kernel bodies are loaded once, and belong to the document until a host solid takes them over. Facet bodies are made
/// in the work part by each call, if the 3MF options ask for them.
KQDRAVO_API bool DRAVO_representation_zj_ask_bodies(dravo60::Representation* representation,
                                                    const KQR::Dravo::ZJBodyInput* input,
                                                    KQR::Dravo::ZJBodyOutput* output);

/// Gives the representation its geometry and that `format`: "ZJ" when `data` holds kernel tags, "QN" when it points to
/// QnkEntity objects, which must outlive the representation. Does nothing for a null representation, null data or a
/// count below 1. Another format is reported and the representation's stays, but its data still stand for kernel
/// bodies: tags, or for "ZJBODY" the records of a resolution as well.
KQDRAVO_API void DRAVO_representation_set_external_ref(dravo60::Representation* representation, void* const* data,
                                                       int count, const char* format);

/// The document that the location of a representation of the format "DRAVO" names, or null, also for null. One that
/// the location loaded lives as long as a document that refers into it is open.
KQDRAVO_API dravo60::Document* DRAVO_representation_ask_external_ref_doc(dravo60::Representation* representation);

/// The path of a new temporary file with the drawing of a "CGM" or "BexaCGM" representation; the caller deletes the
/// file and frees the path with SM_free. Null when there is no drawing at its location. Raises a fatal error for
/// another format.
KQDRAVO_API char* DRAVO_representation_load_cgm_data(dravo60::Representation* representation);

/// The parsed data of a "BexaYRN" representation, which the caller destroys (kqhost/xml_dom.h). Null, after a note,
/// when it does not load. Raises a fatal error for another format.
KQDRAVO_API KQXML_context_t* DRAVO_representation_yrn_ask_root_doc_node(dravo60::Representation* representation);

/// The kernel entities that were found for `handle`. Answers the length of the array, which is null when empty and is
/// freed with SM_free.
KQDRAVO_API int DRAVO_zj_rep_handle_ask_entities(const KQR::Dravo::ZJRepHandle* handle, int** entities);

/// Likewise those that its path finds now, starting where `context` says if that is not null.
KQDRAVO_API int DRAVO_zj_rep_handle_ask_entities_in_context(const KQR::Dravo::ZJRepHandle* handle,
                                                            const KQR::Dravo::ZJRepContext* context, int** entities);

/// The first entity that was found, or 0.
KQDRAVO_API int DRAVO_zj_rep_handle_ask_entity(const KQR::Dravo::ZJRepHandle* handle);
}
