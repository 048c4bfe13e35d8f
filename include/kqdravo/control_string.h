#pragma once

#include "dravo_api/Handle.h"
#include "dravo_api/Result.h"
#include "kqdravo/export.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

/// Builds the reference to a host solid, or interprets the control string of a "KQPrt" level; docs/references.md
/// has its grammar. An instance serves one call.
class KQDRAVO_API ControlString {
public:
    /// For ConstructString.
    explicit ControlString(tag_t candidate) : candidate_{candidate} {}

    /// For Interpret. `context` starts each error message, and must outlive the object.
    ControlString(const dravo_api::String& control, const char* context);

    virtual ~ControlString();

    /// The reference to a solid body, face or edge, or to an occurrence of one; empty, after an assertion, for anything
    /// else. Unless it is `transient` or the host is in data-manager mode, it starts with the URI of the part's file.
    UString ConstructString(bool transient, bool fullPath) const;

    /// Appends the handle of what the control string names in `part`, which it loads fully first. Failures are added
    /// to `result` with code 516; a body id that matches nothing adds neither a handle nor an error.
    void Interpret(tag_t part, dravo_api::Array<dravo_api::Handle>& handles, dravo_api::Result& result) const;

    /// The walk of the components that Interpret makes once `part` is loaded.
    void ProcessComponents(tag_t part, dravo_api::Array<dravo_api::Handle>& handles, dravo_api::Result& result) const;

    /// The part in which a body id is looked up: that of `partOccurrence`, or of the part that owns it with
    /// `owningPart`, and `part` without an occurrence or when that part does not load. It reports an assertion, since
    /// the references that the library writes never need it.
    tag_t GetPartToSearch(tag_t part, tag_t partOccurrence, bool owningPart, dravo_api::Result& result) const;

    /// Appends the components of `path`, which is cut at each '/' outside brackets. Empty ones count too.
    static void SplitControlString(const dravo_api::String& path, dravo_api::Array<dravo_api::String>& components);

    /// Reads name[@key='value'][@key='value']..., appending to `keys` (without '@') and `values` in step. False, with
    /// nothing changed, when there is no key or a bracket is left open.
    static bool ParseControlStringComponent(const dravo_api::String& component, dravo_api::String& name,
                                            dravo_api::Array<dravo_api::String>& keys,
                                            dravo_api::Array<dravo_api::String>& values);

private:
    tag_t candidate_ = NULL_TAG;
    dravo_api::Array<dravo_api::String> components_;
    const char* context_ = "";
};

}  // namespace KQR::Dravo
