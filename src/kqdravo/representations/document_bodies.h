#pragma once

namespace dravo60 {
class Document;
}

namespace KQR::Dravo {

/// Deletes the kernel parts that were loaded for the document's loadable "ZJ" representations, or given to them, as
/// DRAVO_document_delete_bodies promises.
void DeleteDocumentKernelBodies(dravo60::Document& document);

}  // namespace KQR::Dravo
