#pragma once

#include <optional>

#include "dravo_api/Pointer.h"
#include "dravo_api/String.h"

namespace dravo60 {
class DocumentBase;
class IdObject;
class InstanceGraph;
}  // namespace dravo60

namespace KQR::Dravo {

/// The title of the internal user value in which a document of a foreign format keeps its source.
inline constexpr char documentURITitle[] = "URI";

/// The first of the graph's roots that resolves, or null.
dravo60::IdObject* firstRootOf(dravo60::InstanceGraph& graph);

/// Where the resolver says that `document` came from; an empty pointer when it was not loaded.
dravo_api::Pointer FindDocumentPointer(const dravo60::DocumentBase& document);

/// The source that the document has recorded, if any.
std::optional<dravo_api::String> recordedSourceOf(const dravo60::DocumentBase& document);

/// The source that the document has recorded, else the text of its pointer. Empty for null.
dravo_api::String ask_document_uri(const dravo60::DocumentBase* document);

}  // namespace KQR::Dravo
