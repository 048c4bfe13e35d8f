#pragma once

namespace dravo60 {
class Document;
}

namespace KQR::Dravo {

/// Traces that `document`, which may be null, was passed to the function named by `context`.
void PrintDocument(const char* context, dravo60::Document* document);

}  // namespace KQR::Dravo
