#pragma once

#include <string>
#include <string_view>

#include "dravo_api/Handle.h"
#include "dravo_api/Result.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

/// Builds the reference to a host solid, or interprets the control string of a "KQPrt" level.
class ControlString {
public:
    /// For ConstructString.
    explicit ControlString(tag_t candidate) : candidate_{candidate} {}

    /// For Interpret. `context` starts each error message, and must outlive the object.
    ControlString(const dravo_api::String& control, const char* context);

    /// The reference to a solid body, face or edge, or to an occurrence of one; empty, after an assertion, for anything
    /// else. Unless it is `transient` or the host is in data-manager mode, it starts with the URI of the part's file.
    UString ConstructString(bool transient, bool fullPath) const;

    /// Appends the handle of what the control string names in `part`.
    void Interpret(tag_t part, dravo_api::Array<dravo_api::Handle>& handles, dravo_api::Result& result) const;

private:
    tag_t candidate_ = NULL_TAG;
    dravo_api::Array<dravo_api::String> components_;
    const char* context_ = "";
};

/// The URI of the part's file, with or without its directory, followed by `fragment`.
std::string partFileUri(tag_t part, bool fullPath, std::string_view fragment = {});

}  // namespace KQR::Dravo
