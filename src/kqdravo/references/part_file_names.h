#pragma once

#include "dravo_api/String.h"
#include "kqhost/text.h"

namespace dravo60 {
class Document;
class ProductRevisionView;
}  // namespace dravo60

namespace KQR::Dravo {

/// Raises a fatal error when the view belongs to no Document.
dravo60::Document& documentOfView(const dravo60::ProductRevisionView& view);

/// A path for a part that is stored inside its document: in the document's folder, and named after `givenName`, or
/// after the document when that is empty or says only what kind of part it is.
UString GetInternalFileSpec(const dravo60::ProductRevisionView& view, const dravo_api::String& givenName);

}  // namespace KQR::Dravo
