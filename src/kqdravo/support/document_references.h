#pragma once

// Which documents lead into which by their references, as far as the library is told: each reference that leaves a
// document is put to the module's resolver, and a document's source is where the SDK says that it came from.

#include <cstdint>
#include <vector>

#include "dravo_api/Pointer.h"

namespace dravo_api {
class Object;
}

namespace KQR::Dravo {

/// The object above all others that own `object`, which is `object` itself when it has no owner.
const dravo_api::Object& outermostOwner(const dravo_api::Object& object);

/// Notes that a reference that `holder` has may lead into the document file that `target`, an absolute pointer, names,
/// as the resolver of serial number `resolver` allowed it. Pointers that lead to no document are ignored.
void noteReferenceOutOf(const dravo_api::Object& holder, const dravo_api::Pointer& target, std::uint64_t resolver);

/// Notes where `document` came from, so that the references of other documents lead to it.
void noteDocument(const dravo_api::Object& document);

/// `document`, then every live document that its noted references may lead into, directly or through others, each
/// once. Several documents loaded from one file are told apart only by when they were first noted: a reference leads
/// into the one that the resolver which allowed it had registered, which was loaded while that resolver lived. Empty
/// when `document` is no live document that has been noted; the address is never followed, so it may be that of a
/// document that has gone.
std::vector<const dravo_api::Object*> documentsReachedFrom(const void* document);

}  // namespace KQR::Dravo
