#pragma once

#include "kqdravo/export.h"
#include "kqhost/options.h"

namespace dravo60 {
class DocumentBase;
class ProductRevisionView;
}  // namespace dravo60

// A null document is answered like an empty one.
extern "C" {

/// Where the document's data came from, judged by its author text. `author`, unless null, receives a copy of that
/// text, or of "none", to be freed with SM_free.
KQDRAVO_API KQR::Dravo::AuthorCode DRAVO_document_ask_author(dravo60::DocumentBase* document, char** author);

/// The part that the document's first product definition describes, or null.
KQDRAVO_API dravo60::ProductRevisionView* DRAVO_document_ask_part(dravo60::DocumentBase* document);

/// Where the document was loaded from, to be freed with SM_free; null for one that was not loaded. A document that was
/// translated from another format keeps answering that source, also after it has been saved and loaded as XML.
KQDRAVO_API char* DRAVO_document_ask_uri(dravo60::DocumentBase* document);
}
