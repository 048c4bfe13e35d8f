#pragma once

#include <cstdint>

#include "kqdravo/export.h"
#include "kqhost/requirement.h"
#include "kqhost/xml_node.h"

namespace KQR::Dravo {

/// Is given each attribute of a node, in UTF-8 and for the length of the call. `value` may be null, and a name may come
/// more than once. The answer is ignored.
using RequirementAttributeCallback = int (*)(const char* value, const char* name, XMLP_node_s* node);

/// What the caller asked the data manager for.
struct RequirementRoot {
    /// Of an item, or else of an item revision. May be null.
    const char* uid = nullptr;
    bool isItem = false;
};

struct RequirementParseContext {
    /// In the host's locale.
    const char* file = nullptr;
    /// Null makes no nodes.
    XMLP_node_s* parent = nullptr;
    /// May be null.
    XMLP_load_status_t* loadStatus = nullptr;
    /// Must not be null.
    RequirementAttributeCallback callback = nullptr;
    /// A negative count selects formula mode.
    std::int32_t rootCount = 0;
    /// One for each traverse root of the document, in order; null only when there are none.
    RequirementRoot** roots = nullptr;
};

}  // namespace KQR::Dravo

extern "C" {

/// Reads a document of requirements into "Project", "Requirement" and "UnrecoginizedType" nodes below the context's
/// parent. A node replaces the sibling of its kind to which the callback has given the same "ROIN". A faulty formula is
/// reported as the attribute "Error" of the parent. In formula mode no nodes are made: the parent is given the
/// "Formula" and "ValueType" of the one design requirement, or an "Error".
///
/// An occurrence is skipped, with a log line, when it lies below itself or more than 1,000 deep, and when shared
/// occurrences have been repeated 100,000 times. Answers 0 or one of the REQUIREMENT_error codes.
KQDRAVO_API int DRAVO_parse_zw_requirements(KQR::Dravo::RequirementParseContext* context);
}
