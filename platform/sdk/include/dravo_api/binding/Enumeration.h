#pragma once

#include "dravo_api/EnumBase.h"

namespace dravo_api::binding {

/// What all generated enumerations do. A value is an entry of a table, the first being "unset", or else keeps the
/// text that it was constructed from. Texts are compared exactly.
///
/// A null pointer means "unset" everywhere, an empty String only to a constructor. Assigning a text outside the table
/// throws Exception with code 2 and changes nothing. The static Values() gives the table, which ends with a null.
class DRAVO_SDK_API Enumeration : public EnumBase {
public:
    int Set(const char* text) override;
    int Set(const String& text) override;

    /// Whether both hold the same text.
    bool Equals(const Enumeration& other) const;

protected:
    Enumeration(const char* const* table, const char* text);
    Enumeration(const char* const* table, const String& text);

    void Assign(const char* text, const char* className);

private:
    const char* find(const char* text) const;

    const char* const* table_;
};

}  // namespace dravo_api::binding
