#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"
#include "model/LinkList.h"

namespace dravo_api::detail {

/// A reference attribute of one object. It is kept as the text that it was given for as long as that serves, since
/// most are only ever read, and else as links. Entries whose target has been deleted do not count.
class ReferenceField {
public:
    ReferenceField(const Object& holder, int field);

    const FieldInfo& info() const { return holder_.GetClassDescriptor()->GetFields()[field_]; }
    bool isPresent();

    /// Valid while this object lives and the attribute is not written.
    std::span<const Link> links() { return entries().all(); }
    /// The same for one entry, without a pass over the others. Null for an index out of range.
    const Link* linkAt(int index);
    int size() { return static_cast<int>(entries().size()); }
    /// The index of the first entry that leads to `target`, or -1.
    int indexOf(const Object& target);

    /// The object that a link leads to without loading anything, or null.
    Object* targetOf(const Link& link) const { return link.follow(tree_); }
    Reference toReference(const Link& link) const;
    /// The object of the document that a single reference held as text leads to by its own id, found without taking
    /// the attribute apart; else null, and then the attribute is to be read in full.
    Object* soleTargetInPlace() const;

    /// The attribute's text, or none when it is absent. Both give ids to targets that need one.
    std::optional<std::string> text();
    /// Without the entries that would lead to another object, or to none, once the file is loaded.
    std::optional<std::string> textForFile();

    /// Whether the text in the block of values says all, so that the two functions above can be spared.
    bool isPlainText() const;

    void assignText(std::string_view text);
    /// Fail, and change nothing, for a reference without a text whose object cannot have an id.
    Result assign(std::span<const Reference> references);
    Result append(const Reference& reference);
    Result replace(int index, const Reference& reference);
    /// Without its last entry, a list is still present.
    void remove(int index);
    void erase();

    /// Keeps `tree` from generating an id that an entry waits for. Leaves the attribute as it is.
    void reserveIdsIn(Tree& tree) const;

    /// Before the holder moves into the tree of `destination`, or one of its own: ties each link to the object that it
    /// leads to now.
    void prepareMove(const Object* destination);

private:
    std::optional<std::string_view> heldText() const;
    LinkList& entries();
    LinkList* findStored() const;
    LinkList& store(LinkList links);
    /// The entries as a stored list, which can be changed.
    LinkList& editable();
    std::vector<Link> parse(std::string_view text, bool isNew) const;
    Link linkOf(std::string_view entry, bool isNew) const;
    std::optional<Link> linkOf(const Reference& reference) const;
    void tie(Link& named, const Object* destination) const;
    bool isSaved(const Link& link) const;
    std::string entryOf(const Link& link, Object* target, bool markIds) const;
    std::optional<std::string> join(bool forFile);

    const Object& holder_;
    int field_;
    Tree* tree_;
    LinkList parsed_;
};

/// The positions of the reference attributes that the object holds.
std::vector<int> referenceFieldsOf(const Object& holder);

}  // namespace dravo_api::detail
