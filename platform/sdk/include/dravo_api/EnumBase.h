#pragma once

#include "dravo_api/String.h"

namespace dravo_api {

/// A value of a schema's enumeration: an entry of its table, or a text that is none of them.
class DRAVO_SDK_API EnumBase {
public:
    virtual ~EnumBase() = default;

    /// A field type code that has not been handed out before. Works before Initialise.
    static int Init();

    /// The table's entry, or the text outside the table that the value keeps.
    String ToString() const { return value_ ? String{value_} : illegalText_; }

    /// Answer 0, and change nothing, for a text outside the table.
    virtual int Set(const char* text) = 0;
    virtual int Set(const String& text) = 0;

protected:
    EnumBase() = default;
    EnumBase(const EnumBase&) = default;
    EnumBase& operator=(const EnumBase&) = default;

    /// Points into the table; null for a text outside it.
    const char* value_ = nullptr;
    String illegalText_;
};

}  // namespace dravo_api
