#pragma once

#include <cstdint>

#include "kqdravo/export.h"

// Texts are UTF-8, and null where the document gives none. They and the arrays of them are host memory (SM_free);
// records are released with `delete`. Any slot of an array of records may be null.

namespace KQR::Dravo {

/// A rule refers to something that resolves to no object.
constexpr int errorValidationObjectMissing = 3085031;

enum class ValidationValueType : std::int32_t {
    Int,
    Ints,
    Real,
    Reals,
    Boolean,
    Booleans,
    String,
    Reference,
    Enum,
    List,
    DateTime,
};

enum class CheckerParameterOperator : std::int32_t {
    Equal,
    RegularExpression,
    NotEqual,
    LessThan,
    LessThanOrEqual,
    GreaterThan,
    GreaterThanOrEqual,
    Begins,
    Contains,
};

struct ValidationEventRecord {
    char* eventClass = nullptr;
    std::uint8_t exclude = 0;
    char* applyTo = nullptr;
    char* application = nullptr;
    ValidationValueType valueType = ValidationValueType::String;
    std::int32_t valueCount = 0;
    char** values = nullptr;
};

struct ValidationTargetRecord {
    ValidationValueType valueType = ValidationValueType::String;
    char* targetType = nullptr;
    std::int32_t valueCount = 0;
    char** values = nullptr;
};

struct CheckerParameterRecord {
    char* name = nullptr;
    CheckerParameterOperator operatorCode = CheckerParameterOperator::Equal;
    char* value = nullptr;
};

/// Its two arrays are single allocations, released with `::operator delete`. Its events are copies of its own.
struct ValidationRuleRecord {
    char* id = nullptr;       ///< Never null.
    char* checker = nullptr;  ///< Never null.
    char* checkerVersion = nullptr;
    std::uint8_t mandated = 0;
    ValidationTargetRecord* target = nullptr;
    std::int32_t eventCount = 0;
    ValidationEventRecord** events = nullptr;
    std::int32_t parameterCount = 0;
    CheckerParameterRecord** parameters = nullptr;
};

/// Its two arrays are released with `delete[]`.
struct ValidationRuleContext {
    /// The path or URI to read, in the host's locale.
    const char* fileName = nullptr;
    /// The module neither reads nor writes it.
    void* hostData[2] = {};
    std::int32_t eventCount = 0;
    ValidationEventRecord** events = nullptr;
    std::int32_t ruleCount = 0;
    ValidationRuleRecord** rules = nullptr;
};

}  // namespace KQR::Dravo

extern "C" {

/// Reads the rules and events of a document into `context`, in document order. An element or a reference of the wrong
/// class leaves its slot null.
///
/// Answers 0; or else, after a log line, the SDK's code for a failed load or reference, or
/// errorValidationObjectMissing. A faulty rule is the last one read, but the events are still read; whatever is in the
/// context is the caller's, also after a failure. The document stays with the SDK, and the key "format" of the active
/// configuration stays "DRAVO".
KQDRAVO_API int DRAVO_parse_validation_rules(KQR::Dravo::ValidationRuleContext* context);
}
