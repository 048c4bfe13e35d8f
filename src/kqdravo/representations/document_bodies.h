#pragma once

namespace dravo60 {
class Document;
}

namespace KQR::Dravo {

/// Deletes the kernel parts that were loaded for the document's loadable "ZJ" representations, or given to them, except
/// the bodies that a host solid owns. A representation with a location loads anew afterwards.
void DeleteDocumentKernelBodies(dravo60::Document& document);

}  // namespace KQR::Dravo
