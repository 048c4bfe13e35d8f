#pragma once

#include "kqdravo/export.h"

namespace dravo_api {
class Configuration;
class Object;
}  // namespace dravo_api

namespace dravo60 {
class Ann3DInstanceGroup;
class Document;
class DocumentBase;
class DRAVODelta;
class ExternalReference;
}  // namespace dravo60

extern "C" {

/// The document at `uri`, never null; release it with DRAVO_document_close. One that was loaded since the last close
/// of any document is not loaded again, and `*wasCached` tells whether this function has answered it before.
///
/// `config` and `wasCached` may be null, and a null `uri` raises a fatal error. The key "format" of `config` selects
/// the translator of a file that is neither .dravo nor .xml. The SDK's findings go to the host log. Raises
/// errorFileNotFound when the file is missing, ill-formed or of a format that is not allowed, errorNewerVersion for a
/// later major version, and errorOutOfMemory. A load leaves LC_NUMERIC at "C", and the rest of the locale as it was.
KQDRAVO_API dravo60::DocumentBase* DRAVO_document_load_with_config(const char* uri, dravo_api::Configuration* config,
                                                                   bool* wasCached);

/// `config` may be null, and a null document raises a fatal error. A file that is neither .dravo nor .xml gets the
/// format that its key "format" names, else that of the extension. Raises errorNoWriteAccess when nothing writes that
/// format or the file cannot be written, and leaves it as it was.
KQDRAVO_API void DRAVO_document_save_with_config(dravo60::DocumentBase* document, const char* uri,
                                                 dravo_api::Configuration* config);

/// Deletes a document that DRAVO_document_load_with_config loaded, with its kernel bodies, however often it was
/// answered. Each document that its references led into and that goes with it deletes, as its own close would, the
/// bodies that its representations' locations and their materials' locators received, except those that
/// DRAVO_document_close_no_delete left to the host. Bodies that only another attribute led to stay. Any other document,
/// one that is closed already, and null are left alone. Every call makes the library forget which URIs are loaded and
/// which are allowed.
KQDRAVO_API void DRAVO_document_close(dravo60::DocumentBase* document);

/// The same, but the kernel bodies stay, and the host is to delete them. So do those that the documents which the
/// document leads into, directly or through others, received by now: no later close of another document deletes them.
KQDRAVO_API void DRAVO_document_close_no_delete(dravo60::DocumentBase* document);

/// Deletes the kernel bodies that were loaded for the document's loadable "ZJ" representations, or given to them,
/// with all others from the same files, except those that a host solid owns. A representation with a location loads
/// anew afterwards. Accepts null.
KQDRAVO_API void DRAVO_document_delete_bodies(dravo60::DocumentBase* document);

/// An empty document, which the caller deletes with DRAVO_object_delete. The two names are one function.
KQDRAVO_API dravo60::Document* DRAVO_document_create();
KQDRAVO_API dravo60::Document* DRAVO_document_new();

/// An empty delta, which the caller deletes with DRAVO_object_delete. The texts are UTF-8; null leaves one unset.
KQDRAVO_API dravo60::DRAVODelta* DRAVO_document_create_delta(const char* author, const char* context);

/// Until the next close, a reference with a fragment is followed only if one of `uris` has the same fragment, or has
/// none. The files are not compared. An empty or null list allows everything.
KQDRAVO_API void DRAVO_document_set_allowed_uri_for_load(const char* const* uris, int count);
KQDRAVO_API void DRAVO_document_clear_allowed_uri();

// The next three answer null for a null document.

/// What the first 3D annotation group reference, or the first geometry reference, of the document's part leads to.
/// Null when there is none or it does not resolve.
KQDRAVO_API dravo_api::Object* DRAVO_document_ask_3d_annotation_group(dravo60::DocumentBase* document);
KQDRAVO_API dravo_api::Object* DRAVO_document_ask_construction_geometry(dravo60::DocumentBase* document);

/// The first annotation instance group among the GDE instances of the document's part. Null when there is none, or
/// when an instance before it does not resolve.
KQDRAVO_API dravo60::Ann3DInstanceGroup* DRAVO_document_ask_3d_ann_instance_group(dravo60::DocumentBase* document);

/// A new external reference, owned by the document, with an application reference of these UTF-8 texts. Null for a
/// null document.
KQDRAVO_API dravo60::ExternalReference* DRAVO_document_add_external_ref(dravo60::DocumentBase* document,
                                                                        const char* application, const char* label,
                                                                        const char* version);

/// The document's object of that id, or null; also for a null document.
KQDRAVO_API dravo_api::Object* DRAVO_document_resolve_id(dravo60::DocumentBase* document, const char* id);

/// Always 0: objects are given their ids by the SDK, when one is needed.
KQDRAVO_API int DRAVO_document_base_ask_next_id();
}
