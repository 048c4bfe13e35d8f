#pragma once

#include <utility>

#include "dravo_api/Array.h"
#include "dravo_api/Handle.h"
#include "dravo_api/String.h"

namespace dravo_api {

/// The value of a reference attribute, or one entry of a list of them: its text and what it is known to lead to.
class Reference {
public:
    Reference() = default;
    explicit Reference(String text, Array<Handle> handles = {})
        : text_{std::move(text)}, handles_{std::move(handles)} {}
    explicit Reference(const Handle& handle) : handles_{handle} {}

    /// Within a document, the bare id for a single ID reference and "#id" for all others.
    const String& GetString() const { return text_; }
    void SetString(String text) { *this = Reference{std::move(text)}; }

    /// The first handle, or an empty one.
    Handle GetHandle() const { return handles_.empty() ? Handle{} : handles_.front(); }
    const Array<Handle>& GetHandles() const { return handles_; }

private:
    String text_;
    Array<Handle> handles_;
};

}  // namespace dravo_api
