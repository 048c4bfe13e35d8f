/*
 * Reads and changes the references in one field of an object. A field is in one of two forms:
 * plain text, parsed anew on each request, or a list of links in the holder's extras, with an
 * empty text that only marks the attribute as present. It passes to the list form when the text no
 * longer says enough, for example once a target was deleted, or when a single entry is edited.
 * Writing turns links back into text, looking up the present id or URI of each target. Before a
 * holder moves, its links by id are tied to their objects.
 */
#include "model/links.h"

#include <algorithm>
#include <utility>

#include "base/formats.h"
#include "base/os.h"
#include "base/text.h"
#include "model/Extras.h"
#include "model/values.h"
#include "model/walk.h"

namespace dravo_api::detail {
namespace {

using Kind = Link::Kind;

/// A longer list is taken apart only once, so that asking for its entries one by one is not quadratic.
constexpr std::size_t longestReparsedList = 128;

// In a URI field "#a" stays in the document and "other.xml#a" leaves it; an ID reference never
// leaves.
bool leavesDocument(const FieldInfo& field, std::string_view entry) {
    return !field.IsIdReference() && (!entry.starts_with('#') || entry.starts_with(levelsStart));
}

/// The URI of an object of another loaded document than `document`, or the empty text.
std::string uriAcrossDocuments(const Object* document, Object& target) {
    auto* tree = Tree::find(target);
    if (!document || !tree || document == &rootOf(target) || tree->origin().GetString().IsEmpty()) return {};
    const auto& origin = tree->origin();
    // A root is named by its document alone, without a fragment.
    if (!target.GetOwner()) return std::string{origin.GetString().View()};
    // This may give the target a generated id, and so change the other document.
    const auto id = tree->requireId(target);
    // After a plain path, the last '#' starts the fragment unless a separator follows it; after a file: URI, the first.
    // And a list would read the escapes of a plain path, where a file: URI has its '%' escaped.
    const auto file = origin.WithLevels({}).GetString();
    const bool needsURI =
        id.find('#') != id.npos || os::findSeparator(id) != id.npos || file.View().find('%') != std::string_view::npos;
    return concat(needsURI ? fileURIOf(origin.GetFullPath().View()) : std::string{file.View()}, "#", id);
}

/// In a list, blanks are escaped all through an entry, and so is each '%' of an id that would read as an escape: of
/// an entry of ID references, or the fragment of a URI without levels. The file of a URI has the escapes of its own.
std::size_t startOfIdIn(const FieldInfo& field, std::string_view entry) {
    if (field.IsIdReference()) return 0;
    // Without a fragment the whole entry counts as file, and the cap keeps the `substr` calls of
    // the callers in range.
    return std::min(startOfPlainFragment(entry), entry.size());
}

std::string escapedEntry(const FieldInfo& field, std::string_view entry) {
    // Without a '%' nothing can be mistaken for an escape, so blanks alone matter.
    if (entry.find('%') == entry.npos) return escape(entry, isBlank);
    const auto id = startOfIdIn(field, entry);
    return escape(entry.substr(0, id), isBlank) + escapeWithPercent(entry.substr(id), isBlank);
}

std::string unescapedEntry(const FieldInfo& field, std::string_view entry) {
    const auto id = startOfIdIn(field, entry);
    return unescape(entry.substr(0, id), isBlank) + unescapeWithPercent(entry.substr(id), isBlank);
}

Result unreferable(const FieldInfo& field) {
    return Result{ErrorCodeFailed, field.GetName() + " can refer only to an object that can have an id"};
}

}  // namespace

std::vector<int> referenceFieldsOf(const Object& holder) {
    const auto& fields = holder.GetClassDescriptor()->GetFields();
    std::vector<int> held;
    values::forEach(*holder.GetImplementation(), [&](int key, std::string_view) {
        // Keys from `tailKey` on are no indexes into the fields, so that test comes first. A
        // stored list is found too, as its empty text is still a value.
        if (key < values::tailKey && fields[key].IsReference()) held.push_back(key);
        return true;
    });
    return held;
}

// The tree is looked up once, so it stays that of the root at this moment, even if the holder
// moves or a tree is made later.
ReferenceField::ReferenceField(const Object& holder, int field)
    : holder_{holder}, field_{field}, tree_{Tree::find(holder)} {}

bool ReferenceField::isPresent() {
    // Fetching the entries takes the attribute away when all its targets have been deleted.
    if (!isPlainText()) entries();
    return heldText().has_value();
}

// One departure anywhere in the tree is enough to say no, since any id in the text might be the
// one given up.
bool ReferenceField::isPlainText() const { return !(tree_ && tree_->hasDepartures()) && !findStored(); }

// The pointer leads into the stored or the parsed list, so the next call that fetches entries may
// invalidate it.
const Link* ReferenceField::linkAt(int index) {
    const auto& links = entries();
    return index >= 0 && std::cmp_less(index, links.size()) ? &links[index] : nullptr;
}

int ReferenceField::indexOf(const Object& target) {
    const auto found = entries().find(target, tree_);
    return found ? static_cast<int>(*found) : -1;
}

Reference ReferenceField::toReference(const Link& link) const {
    auto* target = targetOf(link);
    auto text = entryOf(link, target, info().GetType() != dravoFieldIdRef);
    return target ? Reference{std::move(text), {Handle{target}}} : Reference{std::move(text)};
}

// Changes nothing and generates nothing; null means only that the short way does not apply.
Object* ReferenceField::soleTargetInPlace() const {
    // Without departures, no entry of the text can have lost its target or lead elsewhere than its id says.
    if (!tree_ || info().IsReferenceList() || !isPlainText()) return nullptr;
    const auto text = heldText();
    if (!text) return nullptr;
    const auto link = linkOf(*text, false);
    return link.kind == Kind::Named ? targetOf(link) : nullptr;
}

std::optional<std::string> ReferenceField::text() { return join(false); }

std::optional<std::string> ReferenceField::textForFile() { return join(true); }

void ReferenceField::assignText(std::string_view text) {
    if (isPlainText()) {
        values::set(*holder_.GetImplementation(), field_, text);
        // Before any id is generated this can wait, as the first generation scans all texts
        // itself.
        if (tree_ && tree_->hasGeneratedIds()) reserveIdsIn(*tree_);
    } else {
        // Parsed as new, so each link notes the departures so far. If "a" was given up twice, the
        // link skips those two objects and means the present holder.
        store(LinkList{parse(text, true)});
    }
}

Result ReferenceField::assign(std::span<const Reference> references) {
    if (!info().IsReferenceList() && references.size() != 1) {
        return Result{ErrorCodeFailed, info().GetName() + " holds one reference"};
    }
    std::vector<Link> links;
    for (const auto& reference : references) {
        auto link = linkOf(reference);
        // Nothing is stored until all references have been converted, so a failure leaves the
        // field as it was.
        if (!link) return unreferable(info());
        links.push_back(std::move(*link));
    }
    store(LinkList{std::move(links)});
    return {};
}

Result ReferenceField::append(const Reference& reference) {
    // A field for one reference has nothing to append to, so the new one replaces the old.
    if (!info().IsReferenceList()) return assign({&reference, 1});
    auto link = linkOf(reference);
    if (!link) return unreferable(info());
    editable().append(std::move(*link));
    return {};
}

Result ReferenceField::replace(int index, const Reference& reference) {
    auto link = linkOf(reference);
    if (!link) return unreferable(info());
    editable().replace(index, std::move(*link));
    return {};
}

// Taking the only reference of a single field removes the attribute; a list loses just that entry.
void ReferenceField::remove(int index) { info().IsReferenceList() ? editable().erase(index) : erase(); }

// The text decides whether the attribute is present and the list what it holds, so both must go
// together.
void ReferenceField::erase() {
    values::set(*holder_.GetImplementation(), field_, std::nullopt);
    if (auto* extras = findExtras(holder_)) {
        std::erase_if(extras->linkFields, [&](const LinkField& stored) { return stored.field == field_; });
    }
}

void ReferenceField::reserveIdsIn(Tree& tree) const {
    const auto* stored = findStored();
    // Parsed as old, because this must only reserve ids and not count departures.
    const LinkList parsed{stored ? std::vector<Link>{} : parse(heldText().value_or(""), false)};
    const auto& links = stored ? *stored : parsed;
    for (std::size_t entry = 0; entry < links.size(); ++entry) {
        if (links[entry].kind == Kind::Named) tree.reserveId(links[entry].text);
    }
}

// Must run while the holder is still in its old place, where its ids can be resolved.
void ReferenceField::prepareMove(const Object* destination) {
    const auto present = links();
    const auto isAffected = [](const Link& link) { return link.kind == Kind::Named || link.awaitsDocument; };
    // Links already tied to objects need no work, so an unaffected field keeps its form.
    if (std::ranges::none_of(present, isAffected)) return;
    std::vector<Link> moved{present.begin(), present.end()};
    const auto* document = destination ? destination->GetDocumentBaseRoot() : nullptr;
    for (auto& link : moved) {
        if (link.kind == Kind::Named) tie(link, destination);
        // A link made while the holder had no document gets its URI now, and the cleared flag
        // makes this happen once.
        if (document && std::exchange(link.awaitsDocument, false)) {
            link.text = uriAcrossDocuments(document, *targetOf(link));
        }
    }
    store(LinkList{std::move(moved)});
}

void ReferenceField::tie(Link& named, const Object* destination) const {
    if (const auto* target = targetOf(named)) {
        // From here on the link follows the object, whatever id it bears or is given later.
        named = {.kind = Kind::Bound, .target = WeakObject{target}};
    } else if (holder_.GetDocumentBaseRoot()) {
        // The id led nowhere in this document, so it must not start to mean an object of the next
        // one.
        named.kind = Kind::Stranded;
    } else {
        auto* tree = destination ? Tree::find(*destination) : nullptr;
        // Outside a document the id stays open for the destination, but counts from its present
        // state: after two departures of the id there, it skips both.
        named.departures = tree ? tree->referTo(named.text) : 0;
    }
}

std::optional<std::string_view> ReferenceField::heldText() const {
    return values::find(*holder_.GetImplementation(), field_);
}

LinkList& ReferenceField::entries() {
    auto* stored = findStored();
    const auto text = stored ? std::nullopt : heldText();
    // Text taken as old counts from departure 0, so it leads to the first object that gave the id
    // up, if there was one.
    if (!stored) parsed_ = text ? LinkList{parse(*text, false)} : LinkList{};
    auto& links = stored ? *stored : parsed_;
    const bool hasLostSome = links.dropGone(tree_);
    // An attribute goes only when it has lost its last target; a list that was empty all along
    // stays.
    if (hasLostSome && links.size() == 0) {
        erase();
        return parsed_ = {};
    }
    // A text that names a deleted object must not travel, as it could mean another one in another document.
    const bool isTextUnfit = text && (hasLostSome || (info().IsReferenceList() && text->size() > longestReparsedList));
    // The limit is in characters: a list of 129 is stored on first use, one of 128 is parsed each
    // time. `text` is dead after storing, which overwrites what it views.
    return isTextUnfit ? store(std::move(parsed_)) : links;
}

LinkList* ReferenceField::findStored() const {
    auto* extras = findExtras(holder_);
    if (!extras) return nullptr;
    const auto found = std::ranges::find(extras->linkFields, field_, &LinkField::field);
    return found == extras->linkFields.end() ? nullptr : &found->links;
}

LinkList& ReferenceField::store(LinkList links) {
    auto* stored = findStored();
    if (!stored) stored = &extrasOf(holder_).linkFields.emplace_back(LinkField{field_, {}}).links;
    // The empty text keeps the attribute present, while `findStored` makes the list take
    // precedence over it.
    values::set(*holder_.GetImplementation(), field_, "");
    return *stored = std::move(links);
}

LinkList& ReferenceField::editable() {
    auto* stored = findStored();
    // An entry cannot be edited inside the text, so the field changes to the list form for good,
    // until it is erased.
    return stored ? *stored : store(LinkList{parse(heldText().value_or(""), false)});
}

std::vector<Link> ReferenceField::parse(std::string_view text, bool isNew) const {
    std::vector<Link> links;
    // Only lists are split at blanks and unescaped; a single reference is taken whole, so even an
    // empty text makes one link.
    if (info().IsReferenceList()) {
        forEachPiece(text, isBlank, [&](std::string_view entry) {
            links.push_back(entry.find('%') == entry.npos ? linkOf(entry, isNew)
                                                          : linkOf(unescapedEntry(info(), entry), isNew));
        });
    } else {
        links.push_back(linkOf(text, isNew));
    }
    return links;
}

Link ReferenceField::linkOf(std::string_view entry, bool isNew) const {
    if (leavesDocument(info(), entry)) return {.kind = Kind::External, .text = std::string{entry}};
    if (entry.starts_with('#')) entry.remove_prefix(1);
    // A new link also reserves its id, so that none generated later takes it. An old one starts at
    // 0 departures.
    return {.departures = isNew && tree_ ? tree_->referTo(entry) : 0, .text = std::string{entry}};
}

std::optional<Link> ReferenceField::linkOf(const Reference& reference) const {
    const auto text = reference.GetString().View();
    auto* target = reference.GetHandle().GetObject();
    // Text wins when there is no object, or when it names another document; otherwise the object
    // does, and the text is dropped.
    if (!text.empty() && (!target || leavesDocument(info(), text))) return linkOf(text, true);
    // An object whose class has no id field could not be written as a reference.
    if (!target || target->GetClassDescriptor()->GetIdField() < 0) return std::nullopt;
    if (info().IsIdReference()) return Link{.kind = Kind::Bound, .target = WeakObject{target}};
    const auto* document = holder_.GetDocumentBaseRoot();
    // The URI is empty for a target in the same document. Without a document it cannot be known
    // yet, so `prepareMove` fills it in.
    return Link{.kind = Kind::Bound,
                .awaitsDocument = !document,
                .target = WeakObject{target},
                .text = uriAcrossDocuments(document, *target)};
}

bool ReferenceField::isSaved(const Link& link) const {
    // Once some object holds that id, writing it would make the reference lead there on loading.
    if (link.kind == Kind::Stranded) return !tree_ || !tree_->holderOf(link.text);
    const auto* target = targetOf(link);
    // A target under another root is written only if a URI reaches it; its bare id would mean
    // nothing in this file.
    return !target || &rootOf(*target) == &rootOf(holder_) || (link.kind == Kind::Bound && !link.text.empty());
}

std::string ReferenceField::entryOf(const Link& link, Object* target, bool markIds) const {
    const bool isBoundElsewhere =
        link.kind == Kind::Bound && !link.text.empty() && (!target || &rootOf(*target) != &rootOf(holder_));
    if (link.kind == Kind::External) return link.text;
    if (isBoundElsewhere) {
        // The target may have been renamed or moved since.
        const auto present = target ? uriAcrossDocuments(holder_.GetDocumentBaseRoot(), *target) : "";
        // The kept URI serves when the target is gone or can no longer be named by a fresh one.
        return present.empty() ? link.text : present;
    }
    const bool stillHasThatId = !target || (link.kind == Kind::Named && !tree_->hasDepartures());
    // After a departure the text may be out of date, so the target is asked for its id, which may
    // generate one.
    const std::string_view id = stillHasThatId ? link.text : Tree::of(*target).requireId(*target);
    // An ID reference reads past one '#' of its own.
    return concat(markIds || (info().IsIdReference() && id.starts_with('#')) ? "#" : "", id);
}

std::optional<std::string> ReferenceField::join(bool forFile) {
    // Comes first, as it may remove the attribute when all targets are gone.
    if (!isPresent()) return std::nullopt;
    std::string joined;
    std::size_t written = 0;
    const auto present = links();
    for (const auto& link : present) {
        if (forFile && !isSaved(link)) continue;
        const auto entry = entryOf(link, targetOf(link), !info().IsIdReference());
        // Counts entries rather than testing `joined`, so an empty first entry still gets its
        // separator: "" and "a" give " a".
        if (written++ > 0) joined += ' ';
        joined += info().IsReferenceList() ? escapedEntry(info(), entry) : entry;
    }
    // If all links were left out, the attribute is not written at all, while a list that is really
    // empty gives an empty text.
    if (written == 0 && !present.empty()) return std::nullopt;
    return joined;
}

}  // namespace dravo_api::detail
