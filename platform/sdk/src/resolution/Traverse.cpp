/*
 * Visits an object and what lies below it, parents before children, with a stack of its own in
 * place of recursion. If the context follows URIs, the documents that an object refers to come
 * after its children, and entered_ keeps cyclic references from leading into the same living
 * document again.
 */
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "dravo_api/Object.h"
#include "model/links.h"
#include "model/walk.h"

namespace dravo_api {

using namespace detail;

namespace {

/// Holds the objects still to visit weakly, since a visit may delete any of them.
class Traversal {
public:
    Traversal(const Object& top, TraverseContext& context) : context_{context} {
        // The document of `top` counts as entered even if the walk starts deep inside it, so a
        // reference back does not lead to its root.
        enter(rootOf(top));
        pending_.emplace_back(&top);
    }

    void run() {
        while (!pending_.empty()) {
            const auto next = pending_.back();
            pending_.pop_back();
            if (!next.Get()) continue;
            const auto answer = context_.Visit(next.Get());
            if (answer == dravoTraverseStop) return;
            // The visit may have deleted the object, hence the second Get(). Children are read
            // only now, so those that the visit added are visited too.
            if (answer != dravoTraverseSkipChildren && next.Get()) pushSuccessors(*next.Get());
        }
    }

private:
    void pushSuccessors(const Object& object) {
        // An index, since an iterator would not survive the growth of the vector. Children A and B
        // and a referred document D are pushed as A, B, D and reversed to D, B, A, so that A is
        // popped first.
        const auto first = std::ssize(pending_);
        for (const auto* child = firstChildOf(object); child; child = nextSiblingOf(*child)) {
            pending_.emplace_back(child);
        }
        if (context_.GetFollowURI()) pushReferredDocuments(object);
        std::reverse(pending_.begin() + first, pending_.end());
    }

    void pushReferredDocuments(const Object& object) {
        Array<Handle> handles;
        for (const int index : referenceFieldsOf(object)) {
            const auto& field = object.GetClassDescriptor()->GetFields()[index];
            if (!field.IsIdReference()) object.ResolveAttribute(field.GetName(), handles);
        }
        for (const auto& handle : handles) {
            const auto* root = handle.IsObject() ? &rootOf(*handle.GetObject()) : nullptr;
            if (root && enter(*root)) pending_.emplace_back(root);
        }
    }

    /// False for a document that was entered before. A visit may have deleted that one and a later load put another
    /// at its address, which is new.
    bool enter(const Object& root) {
        const auto [entry, isNew] = entered_.try_emplace(&root, &root);
        if (isNew) return true;
        if (entry->second.Get() == &root) return false;
        entry->second = WeakObject{&root};
        return true;
    }

    TraverseContext& context_;
    // A key may be the address of a deleted object, so it is only compared and not dereferenced.
    std::unordered_map<const Object*, WeakObject> entered_;
    std::vector<WeakObject> pending_;
};

}  // namespace

Result Object::Traverse(TraverseContext* context) {
    if (!context) return Result{ErrorCodeFailed, "No context was given"};
    Traversal{*this, *context}.run();
    return {};
}

}  // namespace dravo_api
