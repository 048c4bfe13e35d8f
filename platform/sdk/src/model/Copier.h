#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Copies subtrees of one document whole, with unknown elements and attributes, so that the copies refer to each other
/// as the originals do. The copies keep their ids until they are given an owner whose document has those already.
class Copier {
public:
    /// References to `original` will lead to `counterpart`.
    void substitute(const Object& original, Object& counterpart) { counterparts_[&original] = &counterpart; }

    /// A copy without an owner. It must live until remapReferences has completed it.
    std::unique_ptr<Object> copy(const Object& original);

    /// Once all copies are made. URIs, and ids that the source does not have, stay texts. Throws Exception for a
    /// reference to an object of the source that has no counterpart.
    void remapReferences();

    /// The copy of `original`, or its substitute. Throws Exception when it has neither.
    Object& counterpartOf(const Object& original) const;

private:
    std::unique_ptr<Object> copyAlone(const Object& original);
    void remap(const Object& original, Object& copy, int field) const;

    std::unordered_map<const Object*, Object*> counterparts_;
    std::vector<std::pair<const Object*, Object*>> referrers_;
};

}  // namespace dravo_api::detail
