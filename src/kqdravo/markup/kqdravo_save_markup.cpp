/*
 * Writes the host's markup records as one Markups element below `target`. writeCollection builds
 * the whole tree on its own and hands it over as its last step, so an error in a group leaves
 * `target` unchanged. writeGroup nests the groups as the records do, but markups and view controls
 * are stored directly in the Markups element, and groups and markups refer to them there. Until an
 * element is added to its owner a unique_ptr holds it, so it is released if a step in between
 * throws.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "dravo_markup60/dravo_markup60.h"
#include "kqdravo/markup.h"
#include "kqhost/log.h"
#include "markup/line_styles.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using namespace DravoMarkup;
using dravo_api::Object;
using dravo_api::Result;
using dravo_api::String;
namespace schema = dravo_markup60;

using MarkupElement = std::unique_ptr<schema::Markup>;

constexpr int faultyCollection = -1;

/// A file nests 1,000 elements, of which the document and the Markups are two. This also ends a circle of groups.
constexpr int maxGroupDepth = 998;

// For elements that are built before they have an owner; those made by the Add functions belong to
// their parent from the start.
template <class T>
std::unique_ptr<T> makeElement() {
    return std::unique_ptr<T>{&made(new T)};
}

/// `owner` takes the child, unless the result has an error.
Result handOver(std::unique_ptr<Object> child, Object& owner) {
    // The unique_ptr lets go first, because after a successful AddElement the owner is
    // responsible. On an error nobody took the element, so it is deleted here.
    Object* const element = child.release();
    Result result = owner.AddElement(element);
    if (result.HasError()) delete element;
    return result;
}

// A negative count is read as 0, so a loop over the result does not run: -2 gives an empty span.
// With a positive count the array must really have that many entries.
template <class T>
std::span<T> entries(T* array, std::int64_t count) {
    return {array, static_cast<std::size_t>(std::max<std::int64_t>(count, 0))};
}

dravo_api::Vector toVector(const double* xyz) { return {xyz[0], xyz[1], xyz[2]}; }

String escaped(const char* uri) {
    String text;
    dravo_api::Pointer::EscapeString(uri, text, dravo_api::EscapeAll);
    return text;
}

void writeEntityRef(const MarkupEntityRef& record, schema::EntityRefContext& entity) {
    entity.SetContextURI(escaped(record.contextURI));
    entity.SetCachedPosition(toVector(record.cachedPosition));
    entity.SetCachedOffsetVector(toVector(record.cachedOffsetVector));
    entity.SetLeaderLineLength(record.leaderLineLength);
}

// The view is added to the Markups and not to the markup or group that uses it, since reading
// accepts only views that the Markups owns. The caller gets the pointer in order to refer to it.
dravo60::ViewControl* writeViewControl(const MarkupViewControl& record, schema::Markups& markups) {
    auto& view = made(markups.AddViewControl());
    if (record.perspective) {
        auto& perspective = made(view.AddPerspective());
        perspective.SetViewFrom(toVector(record.perspective));
        // The arrays must have the layout that readViewControl makes: nine doubles for a
        // perspective, six for an orthographic view and four for the viewport.
        perspective.SetViewTo(toVector(record.perspective + 3));
        perspective.SetViewVertical(toVector(record.perspective + 6));
    }
    if (record.orthographic) {
        auto& orthographic = made(view.AddOrthographic());
        orthographic.SetViewDirection(toVector(record.orthographic));
        orthographic.SetViewVertical(toVector(record.orthographic + 3));
    }
    if (record.viewport) {
        view.SetViewPortLow(record.viewport);
        view.SetViewPortHigh(record.viewport + 2);
    }
    return &view;
}

void writeDisplay(const MarkupDisplay& record, schema::Display& display) {
    display.SetLayer(record.layer);
    display.SetHide(record.hide);
    display.SetPin(record.pin);
    display.SetLineColour(record.lineColour);
    display.SetFill(record.fill);
    // Written in each case, even for a solid line of width 0, which is also what reading gives
    // when the element is absent.
    auto& line = made(display.AddLineDisplay());
    line.SetStyle(lineStyleToEnum(record.lineStyle));
    line.SetWidth(record.lineWidth);
}

void writeRelatedObjects(const MarkupBaseObject& record, schema::Markup& markup) {
    if (record.anchor) writeEntityRef(*record.anchor, made(markup.AddAnchorObject()));
    for (const MarkupEntityRef* entity : entries(record.terminatingObjects, record.terminatingCount)) {
        // Null entries are left out, so after reading the file again the later ones have moved up.
        if (entity) writeEntityRef(*entity, made(markup.AddTerminatingObject()));
    }
    for (const char* uri : entries(record.associatedURIs, record.associatedCount)) {
        auto locator = makeElement<dravo60::LocatorRef>();
        locator->SetLocationURI(escaped(uri));
        // Released only after the URI is set, so that the locator is freed if the escaping throws.
        markup.AddAssociatedObject(locator.release());
    }
}

// `markups` is passed along because it takes the view. Each record with a view gets a ViewControl
// of its own, even if two views are equal.
void writeBaseFields(const MarkupBaseObject& record, schema::Markup& markup, schema::Markups& markups) {
    markup.SetAuthor(record.author);
    markup.SetDate(record.date);
    markup.SetTime(record.time);
    markup.SetPosition(toVector(record.position));
    markup.SetName(record.name);
    markup.SetDescription(record.description);
    markup.SetUrlURI(record.url);
    writeRelatedObjects(record, markup);
    if (record.display) writeDisplay(*record.display, made(markup.AddDisplay()));
    if (record.viewControl) markup.SetViewControlRef(writeViewControl(*record.viewControl, markups));
}

MarkupElement writeText(const TextMarkup& record) {
    auto markup = makeElement<schema::TextMarkup>();
    markup->SetText(record.text);
    return markup;
}

MarkupElement writeCircle(const CircleMarkup& record) {
    auto markup = makeElement<schema::CircleMarkup>();
    auto& circle = made(markup->AddCircle());
    circle.SetOrigin(toVector(record.centre));
    circle.SetRadius(record.radius);
    return markup;
}

MarkupElement writeEllipse(const EllipseMarkup& record) {
    auto markup = makeElement<schema::EllipseMarkup>();
    auto& ellipse = made(markup->AddEllipse());
    ellipse.SetOrigin(toVector(record.origin));
    ellipse.SetMajorRadius(record.majorRadius);
    ellipse.SetMinorRadius(record.minorRadius);
    return markup;
}

MarkupElement writePolyline(const PolylineMarkup& record) {
    auto markup = makeElement<schema::PolylineMarkup>();
    auto& polyline = made(markup->AddPolyLine());
    // The factor is 64 bits wide, so the product is too: 800,000,000 points make 2,400,000,000
    // coordinates, more than a 32-bit int holds. A negative count gives no points.
    const auto coordinates = entries(record.points, std::int64_t{3} * record.pointCount);
    polyline.SetType(record.polylineType);
    polyline.SetPoints({coordinates.begin(), coordinates.end()});
    return markup;
}

MarkupElement writeIcon(const IconMarkup& record) {
    auto markup = makeElement<schema::IconMarkup>();
    markup->SetIcon(record.icon);
    markup->SetSize(schema::eIconSizeEnum{record.size});
    return markup;
}

// The casts rely on `type` alone, so it must match the real class of the record. A value that is
// not listed gives null.
MarkupElement writeOwnFields(const MarkupBaseObject& record) {
    switch (record.type) {
        case MarkupTypeText: return writeText(static_cast<const TextMarkup&>(record));
        case MarkupTypeCircle: return writeCircle(static_cast<const CircleMarkup&>(record));
        case MarkupTypeEllipse: return writeEllipse(static_cast<const EllipseMarkup&>(record));
        case MarkupTypePolyline: return writePolyline(static_cast<const PolylineMarkup&>(record));
        case MarkupTypeIcon: return writeIcon(static_cast<const IconMarkup&>(record));
        case MarkupTypePicture: return makeElement<schema::PictureMarkup>();
    }
    return nullptr;
}

void writeMarkup(const MarkupBaseObject& record, schema::Group& group, schema::Markups& markups) {
    MarkupElement markup = writeOwnFields(record);
    // A record of unknown type is left out without an error, so the save goes on with the next
    // one.
    if (!markup) return;
    writeBaseFields(record, *markup, markups);
    // The reference has to be made before the release below, after which markup.get() would be
    // null.
    group.AddObjectURI(dravo_api::Handle{markup.get()});
    markups.AddMarkup(markup.release());
}

// Answers 0 or the first error, which ends the recursion at each level above. What was built so
// far hangs from `markups` and is dropped with it by writeCollection.
int writeGroup(const MarkupGroup* record, Object& parent, schema::Markups& markups, int depth) {
    if (!record) return faultyCollection;
    // The groups directly in the collection have depth 1, so depth 998 is still written and 999 is
    // refused. A group that contains itself ends here as well.
    if (depth > maxGroupDepth) {
        ERROR_lprintf("Markup Save Error: Groups are nested more than %d deep.\n", maxGroupDepth);
        return faultyCollection;
    }
    auto element = makeElement<schema::Group>();
    // Taken before the element is moved. It stays valid after the hand-over, because the parent
    // then owns the same object; after a failed one the object is deleted, so the function must
    // return.
    schema::Group& group = *element;
    group.SetHide(record->hide);
    group.SetName(record->name);
    if (const Result added = handOver(std::move(element), parent); added.HasError()) {
        ERROR_lprintf("Markup Save Error: Add Markup Group element error: %s\n",
                      printable(added.GetMessage().View()).c_str());
        return added.GetCode();
    }
    for (const MarkupGroup* subGroup : entries(record->subGroups, record->subGroupCount)) {
        // Sub-groups are added below the group just made, and therefore only after it has joined
        // its parent.
        if (const int error = writeGroup(subGroup, group, markups, depth + 1)) return error;
    }
    for (const MarkupBaseObject* markup : entries(record->markups, record->markupCount)) {
        // A null markup makes the whole save fail, unlike a record of unknown type, which
        // writeMarkup passes over.
        if (!markup) return faultyCollection;
        writeMarkup(*markup, group, markups);
    }
    if (record->viewControl) group.SetViewControlRef(writeViewControl(*record->viewControl, markups));
    return 0;
}

int writeCollection(const MarkupCollection& collection, Object& target) {
    auto markups = makeElement<schema::Markups>();
    // One reference is written for each collection, and readMarkups takes the application and
    // label back from it.
    auto& reference = made(markups->AddApplicationRef());
    reference.SetApplication(collection.application);
    reference.SetLabel(collection.label);
    for (const MarkupGroup* group : entries(collection.groups, collection.groupCount)) {
        // The Markups element is passed twice, as the parent of the outermost groups and as the
        // store for markups and views.
        if (const int error = writeGroup(group, *markups, *markups, 1)) return error;
    }
    // Everything is in place by now, and a failure here deletes the whole tree inside handOver.
    const Result added = handOver(std::move(markups), target);
    if (added.HasError()) {
        ERROR_lprintf("Markup Save Error: Add Markups element to document fail due to: %s\n",
                      printable(added.GetMessage().View()).c_str());
    }
    return added.GetCode();
}

}  // namespace
}  // namespace KQR::Dravo

int DRAVO_save_markup(dravo_api::Object* target, const KQR::DravoMarkup::MarkupCollection* collection) try {
    KQR::Dravo::requireArgument(target, "target");
    // Without a collection there is nothing to write, which counts as success; a target is
    // required even then.
    return collection ? KQR::Dravo::writeCollection(*collection, *target) : 0;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
