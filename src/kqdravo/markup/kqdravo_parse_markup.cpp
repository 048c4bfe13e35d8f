/*
 * Reads a markup file into the host's records. DRAVO_parse_markup loads the file, readDocument
 * checks that it holds one Markups element, and readMarkups descends through the groups. Markups
 * are reached through the references of the groups, so one that no group refers to is not read.
 * Each is read in two steps: readOwnFields picks the record type and fills what is special to it,
 * then readBaseFields fills what all types share.
 */
#include <cstddef>
#include <memory>
#include <new>

#include "dravo_markup60/dravo_markup60.h"
#include "kqdravo/markup.h"
#include "kqhost/log.h"
#include "markup/line_styles.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/plain_load.h"
#include "support/slots.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using namespace DravoMarkup;
using dravo_api::Array;
using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::Result;
using dravo_api::String;
using dravo_api::Vector;
namespace schema = dravo_markup60;

using MarkupRecord = std::unique_ptr<MarkupBaseObject>;

constexpr int notAMarkupFile = -1;

// The save side escapes with the same EscapeAll, so the host works with plain URIs and the file
// keeps escaped ones.
char* copyUnescaped(const String& uri) {
    String text;
    dravo_api::Pointer::UnescapeString(uri, text, dravo_api::EscapeAll);
    return SM_string_copy(text);
}

// The getter may belong to a base class of the element, as PlaneCurve::GetOrigin does for circles
// and ellipses. Its result is not looked at. `xyz` must have room for three doubles.
template <class Element, class Owner>
void readVector(const Element& element, Result (Owner::*get)(Vector&) const, double* xyz) {
    Vector vector;
    (element.*get)(vector);
    xyz[0] = vector.x;
    xyz[1] = vector.y;
    xyz[2] = vector.z;
}

// Whatever is made is stored in its owner before it is filled, so that all can be released when memory runs out.

void readEntityRef(const schema::EntityRefContext& entity, MarkupEntityRef*& record) {
    record = new MarkupEntityRef;
    record->contextURI = copyUnescaped(entity.GetContextURI());
    readVector(entity, &schema::EntityRefContext::GetCachedPosition, record->cachedPosition);
    readVector(entity, &schema::EntityRefContext::GetCachedOffsetVector, record->cachedOffsetVector);
    record->leaderLineLength = entity.GetLeaderLineLength();
}

void readViewControl(const schema::Markups& markups, const String& id, MarkupViewControl*& record) {
    // An id may lead to any object, so only a ViewControl that belongs to this Markups is
    // accepted. Otherwise `record` is left as it was.
    const auto* view = id.IsEmpty() ? nullptr : Cast<dravo60::ViewControl>(markups.ResolveId(id));
    if (!view || view->GetOwner() != &markups) return;

    record = new MarkupViewControl;
    if (const auto* perspective = view->GetPerspective()) {
        // Three vectors in a row: from at 0 to 2, to at 3 to 5, vertical at 6 to 8. The
        // orthographic array holds direction at 0 to 2 and vertical at 3 to 5. writeViewControl
        // relies on the same offsets.
        record->perspective = new double[9];
        readVector(*perspective, &dravo60::Perspective::GetViewFrom, record->perspective);
        readVector(*perspective, &dravo60::Perspective::GetViewTo, record->perspective + 3);
        readVector(*perspective, &dravo60::Perspective::GetViewVertical, record->perspective + 6);
    }
    if (const auto* orthographic = view->GetOrthographic()) {
        record->orthographic = new double[6];
        readVector(*orthographic, &dravo60::Orthographic::GetViewDirection, record->orthographic);
        readVector(*orthographic, &dravo60::Orthographic::GetViewVertical, record->orthographic + 3);
    }
    // Made for every view, unlike the two arrays above. The low corner is at 0 and 1 and the high
    // one at 2 and 3; the zeros remain where a getter writes nothing.
    record->viewport = new double[4]{};
    view->GetViewPortLow(record->viewport);
    view->GetViewPortHigh(record->viewport + 2);
}

MarkupDisplay readDisplay(const schema::Display& display) {
    MarkupDisplay record;
    record.hide = display.GetHide() != 0;
    record.pin = display.GetPin() != 0;
    record.layer = display.GetLayer();
    display.GetFill(record.fill);
    display.GetLineColour(record.lineColour);
    const auto* line = display.GetLineDisplay();
    // Without a line display the line counts as solid with width 0.
    record.lineStyle = line ? lineStyleFromEnum(line->GetStyle()) : MarkupLineStyleSolid;
    record.lineWidth = line ? line->GetWidth() : 0;
    return record;
}

void readTerminatingObjects(const schema::Markup& markup, MarkupBaseObject& record) {
    Array<schema::EntityRefContext*> entities;
    markup.GetTerminatingObjects(entities);
    if (entities.empty()) return;
    // The array and its count are in the record before the first entity is made, so a failure
    // halfway leaves a record that can be released.
    allocateSlots(entities.size(), record.terminatingObjects, record.terminatingCount);
    for (std::size_t i = 0; i < entities.size(); ++i) readEntityRef(*entities[i], record.terminatingObjects[i]);
}

void readAssociatedObjects(const schema::Markup& markup, MarkupBaseObject& record) {
    Array<dravo60::EntityRef*> entities;
    markup.GetAssociatedObjects(entities);
    HostArray<char*> uris{entities.size()};
    record.associatedURIs = uris.release();
    record.associatedCount = uris.size();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // An entity of another class is counted but its slot is not written: of three entities
        // whose second is no locator, the count is 3 and slots 0 and 2 are filled.
        if (!entities[i]->Is(dravo60::dravoClassLocatorRef)) continue;
        record.associatedURIs[i] = copyUnescaped(static_cast<dravo60::LocatorRef*>(entities[i])->GetLocationURI());
    }
}

// Parts that the file leaves out, such as anchor, display or view, keep the value that the new
// record gave them. `markups` is needed because the view is stored there and the markup holds only
// its id.
void readBaseFields(const schema::Markups& markups, const schema::Markup& markup, MarkupBaseObject& record) {
    record.author = SM_string_copy(markup.GetAuthor());
    record.date = SM_string_copy(markup.GetDate());
    record.time = SM_string_copy(markup.GetTime());
    readVector(markup, &schema::Markup::GetPosition, record.position);
    record.name = SM_string_copy(markup.GetName());
    record.description = SM_string_copy(markup.GetDescription());
    record.url = SM_string_copy(markup.GetUrlURI());
    if (const auto* anchor = markup.GetAnchorObject()) readEntityRef(*anchor, record.anchor);
    readTerminatingObjects(markup, record);
    readAssociatedObjects(markup, record);
    if (const auto* display = markup.GetDisplay()) record.display = new MarkupDisplay{readDisplay(*display)};
    readViewControl(markups, markup.GetViewControlId(), record.viewControl);
}

MarkupRecord readText(const schema::TextMarkup& markup) {
    auto record = std::make_unique<TextMarkup>();
    record->text = SM_string_copy(markup.GetText());
    return record;
}

// A markup without its circle still gives a record, whose centre and radius keep their initial
// values. Ellipses and polylines are treated alike.
MarkupRecord readCircle(const schema::CircleMarkup& markup) {
    auto record = std::make_unique<CircleMarkup>();
    if (const auto* circle = markup.GetCircle()) {
        readVector(*circle, &dravo60::PlaneCurve::GetOrigin, record->centre);
        record->radius = circle->GetRadius();
    }
    return record;
}

MarkupRecord readEllipse(const schema::EllipseMarkup& markup) {
    auto record = std::make_unique<EllipseMarkup>();
    if (const auto* ellipse = markup.GetEllipse()) {
        readVector(*ellipse, &dravo60::PlaneCurve::GetOrigin, record->origin);
        record->majorRadius = ellipse->GetMajorRadius();
        record->minorRadius = ellipse->GetMinorRadius();
    }
    return record;
}

MarkupRecord readPolyline(const schema::PolylineMarkup& markup) {
    auto record = std::make_unique<PolylineMarkup>();
    if (const auto* polyline = markup.GetPolyLine()) {
        Array<double> coordinates;
        polyline->GetPoints(coordinates);
        HostArray<double> points{coordinates};
        // The coordinates lie flat, three to a point, and an incomplete last point is not counted:
        // 7 coordinates give 2 points. The size is read before release() hands the array to the
        // record.
        record->pointCount = points.size() / 3;
        record->points = points.release();
        record->polylineType = SM_string_copy(polyline->GetType());
    }
    return record;
}

MarkupRecord readIcon(const schema::IconMarkup& markup) {
    auto record = std::make_unique<IconMarkup>();
    record->icon = SM_string_copy(markup.GetIcon());
    // The size travels as text, from which writeIcon builds the enum value again.
    record->size = SM_string_copy(markup.GetSize().ToString());
    return record;
}

// The first matching class wins, and one that is not listed gives null. Pictures have no fields of
// their own to read.
MarkupRecord readOwnFields(const schema::Markup* markup) {
    if (const auto* text = Cast<schema::TextMarkup>(markup)) return readText(*text);
    if (const auto* circle = Cast<schema::CircleMarkup>(markup)) return readCircle(*circle);
    if (const auto* ellipse = Cast<schema::EllipseMarkup>(markup)) return readEllipse(*ellipse);
    if (const auto* polyline = Cast<schema::PolylineMarkup>(markup)) return readPolyline(*polyline);
    if (const auto* icon = Cast<schema::IconMarkup>(markup)) return readIcon(*icon);
    if (Cast<schema::PictureMarkup>(markup)) return std::make_unique<PictureMarkup>();
    return nullptr;
}

void readMembers(const schema::Markups& markups, const schema::Group& group, MarkupGroup& record) {
    Array<dravo_api::Reference> members;
    group.GetAttributeValue("objectRefs", members);
    // There is one slot for each reference, whether or not it leads to a markup that can be read,
    // so the host must expect null entries. A markup that two groups refer to is read twice, into
    // separate records.
    allocateSlots(members.size(), record.markups, record.markupCount);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto* markup = Cast<schema::Markup>(members[i].GetHandle().GetObject());
        record.markups[i] = readOwnFields(markup).release();
        // A record exists only if one of the casts matched, so `markup` can be followed here. The
        // record is in its slot already, and the group owns it if reading the base fields fails.
        if (record.markups[i]) readBaseFields(markups, *markup, *record.markups[i]);
    }
}

/// Only child elements are sub-groups, so they form a tree that is no deeper than a file can be.
void readGroup(const schema::Markups& markups, const schema::Group& group, MarkupGroup*& record) {
    // Stored in the parent's slot at once; the members and sub-groups then hang from it while the
    // recursion goes on.
    record = new MarkupGroup;
    record->hide = group.GetHide() != 0;
    record->name = SM_string_copy(group.GetName());
    readMembers(markups, group, *record);
    readViewControl(markups, group.GetViewControlId(), record->viewControl);

    const auto subGroups = childrenOf<schema::Group>(group);
    if (subGroups.empty()) return;
    allocateSlots(subGroups.size(), record->subGroups, record->subGroupCount);
    // The same `markups` is passed down at every depth, since the views of nested groups are
    // looked up there too.
    for (std::size_t i = 0; i < subGroups.size(); ++i) readGroup(markups, *subGroups[i], record->subGroups[i]);
}

void readMarkups(const schema::Markups& markups, MarkupCollection& collection) {
    const auto groups = childrenOf<schema::Group>(markups);
    allocateSlots(groups.size(), collection.groups, collection.groupCount);
    for (std::size_t i = 0; i < groups.size(); ++i) readGroup(markups, *groups[i], collection.groups[i]);

    const auto references = childrenOf<dravo60::ApplicationRef>(markups);
    if (references.empty()) return;
    // If there are several application references the last one counts; with none, both fields stay
    // as they were.
    collection.application = SM_string_copy(references.back()->GetApplication());
    collection.label = SM_string_copy(references.back()->GetLabel());
}

// Answers 0, the SDK's code, or notAMarkupFile. The checks come before the first write to
// `collection`, so a nonzero answer leaves it untouched.
int readDocument(const Object& document, MarkupCollection& collection) {
    Array<Object*> elements;
    if (const Result listed = document.GetElements(elements); listed.HasError()) {
        ERROR_lprintf("Markup Load Error: Fail to load child elements due to %s\n",
                      printable(listed.GetMessage().View()).c_str());
        return listed.GetCode();
    }
    if (elements.size() != 1) {
        ERROR_lprintf("Markup Load Error: Markups elements count is %d which should be 1.\n",
                      static_cast<int>(elements.size()));
        return notAMarkupFile;
    }
    const auto* markups = Cast<schema::Markups>(elements.front());
    if (!markups) {
        ERROR_lprintf("Markup Load Error: element type is %s which should be %s.\n",
                      elements.front()->GetClassName().GetUTF8(), "Markups");
        return notAMarkupFile;
    }
    readMarkups(*markups, collection);
    return 0;
}

}  // namespace
}  // namespace KQR::Dravo

// Both arguments are required. Failures of loading are logged and returned as codes; only running
// out of memory is turned into a host error here.
int DRAVO_parse_markup(const KQR::UString* file, KQR::DravoMarkup::MarkupCollection* collection) try {
    KQR::Dravo::requireArgument(file, "file");
    KQR::Dravo::requireArgument(collection, "collection");
    using namespace KQR::Dravo;
    const auto [result, document] = loadDravoRoot(dravo_from_ustring(*file));
    if (result.HasError()) {
        ERROR_lprintf("Markup Load Error: Fail to load the file %s due to %s\n", printable(file->utf8_view()).c_str(),
                      printable(result.GetMessage().View()).c_str());
        return result.GetCode();
    }
    // A load that gives neither an error nor a document counts as success and leaves the
    // collection as it was.
    return document ? readDocument(*document, *collection) : 0;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
