#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"
#include "model/IdIndex.h"

namespace dravo_api::detail {

class Holdings;

/// What the objects below one root have in common: their ids, and what belongs to their document.
///
/// A reference that was read from a file is only the text of an id. So that it never leads to a later holder of that
/// id, the tree remembers who gave each id up (by a rename, a move or a delete), in order. A reference that was made
/// after n departures means the object that left next, or, until one does, the present holder.
class Tree {
public:
    /// That of the object's root; `of` makes it on first use.
    static Tree* find(const Object& object);
    static Tree& of(const Object& object);

    Tree() = default;
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Object* holderOf(std::string_view id) const { return ids_.find(id); }

    /// Enters objects under the ids that they have, and answers those whose ids were taken.
    std::vector<Object*> enterAll(std::span<const IdIndex::Entry> entries) { return ids_.insertAll(entries); }
    /// Takes an object's id out of use; references to it follow the object.
    void depart(const Object& object);
    /// `id` must be free; the empty one takes the object's id away.
    void rename(Object& object, std::string_view id);
    /// Gives the object an id that neither this tree nor `other` has, and that no reference of this tree waits for.
    void generateId(Object& object, const Tree* other = nullptr);
    /// The id that leads to the object, which is generated when it has none or only a duplicate.
    std::string_view requireId(Object& object);

    bool hasGeneratedIds() const { return lastGeneratedId_ > 0; }
    /// Keeps an id that a reference names from being generated.
    void reserveId(std::string_view id);
    /// For a new reference: reserves the id, and answers how often it has been given up.
    std::uint32_t referTo(std::string_view id);

    bool hasDepartures() const { return !departures_.empty(); }
    /// Null when the id has not been given up more than `earlier` times.
    const WeakObject* departureAfter(std::string_view id, std::uint32_t earlier) const;

    /// Where the document was loaded from; empty for one that was not.
    const Pointer& origin() const { return origin_; }
    /// Also puts the document on the SDK's list, where it stays until somebody deletes it.
    void setOrigin(const Object& root, Pointer origin);

    /// The data of the document's xml-stylesheet instructions.
    std::vector<std::string> stylesheets;

    /// What was resolved for the document: its own first, then that of documents that have become part of it.
    std::vector<std::shared_ptr<Holdings>> holdings;

private:
    IdIndex ids_;
    std::map<std::string, std::vector<WeakObject>, std::less<>> departures_;
    std::set<std::string, std::less<>> reservedIds_;
    std::uint64_t lastGeneratedId_ = 0;
    Pointer origin_;
};

}  // namespace dravo_api::detail
