#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

class Tree;
struct LinkField;

/// One entry of a reference attribute.
struct Link {
    enum class Kind : std::uint8_t {
        /// To the id `text`, as it was held after `departures` departures (see Tree).
        Named,
        /// To `target`, whatever its id. `text` is the URI to save while the target is in another document, if any.
        Bound,
        /// To the id `text`, which the document that the link came from did not have. It leads nowhere.
        Stranded,
        /// Out of the document, by the URI `text`.
        External,
    };

    Kind kind = Kind::Named;
    std::uint32_t departures = 0;
    WeakObject target{};
    std::string text{};
};

/// A reference attribute of one object. It is kept as the text that it was given for as long as that serves, since
/// most are only ever read, and else as links. Entries whose target has been deleted do not count.
class ReferenceField {
public:
    ReferenceField(const Object& holder, int field);

    const FieldInfo& info() const { return holder_.GetClassDescriptor()->GetFields()[field_]; }
    bool isPresent();

    /// Valid while this object lives and the attribute is not written.
    std::span<const Link> links();

    /// The object that a link leads to without loading anything, or null.
    Object* targetOf(const Link& link) const;
    Reference toReference(const Link& link) const;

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
    void erase();

    /// Before the holder moves to `destination`: ties each link to the object that it leads to now.
    void prepareMove(const Tree* destination);

private:
    LinkField* findStored() const;
    std::vector<Link>& store(std::vector<Link> links);
    std::vector<Link> parse(std::string_view text, bool isNew) const;
    Link linkOf(std::string_view entry, bool isNew) const;
    std::optional<Link> linkOf(const Reference& reference) const;
    bool isGone(const Link& link) const;
    bool dropGone(std::vector<Link>& links);
    bool isSaved(const Link& link) const;
    std::string entryOf(const Link& link, Object* target, bool markIds) const;
    std::optional<std::string> join(bool forFile);

    const Object& holder_;
    int field_;
    Tree* tree_;
    std::vector<Link> parsed_;
};

/// The positions of the reference attributes that the object holds.
std::vector<int> referenceFieldsOf(const Object& holder);

}  // namespace dravo_api::detail
