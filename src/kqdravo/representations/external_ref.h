#pragma once

#include "dravo_api/Handle.h"

namespace dravo60 {
class ExternalRep;
}

namespace KQR::Dravo {

/// The handles of a representation or a compound representation: what its location leads to, or without `resolve`
/// those that it has already. A failure is logged, and gives none. Of a drawing or a tree only the format is of use.
dravo_api::Array<dravo_api::Handle> GetHandles(bool resolve, dravo60::ExternalRep& representation);

/// The same, but also where the document says not to load the location.
dravo_api::Array<dravo_api::Handle> geometryHandles(bool resolve, dravo60::ExternalRep& representation);

}  // namespace KQR::Dravo
