/*
 * Saves markup collections into a document, parses them back and compares the two as text. The
 * overloads of show turn records into strings, from nested groups down to single numbers, so one
 * comparison covers a whole tree and a failure prints both sides. Samples builds records with
 * distinct values, while the fixture keeps the document, the written collection and the one read.
 * The other tests parse a prepared file, files of the wrong kind, and save collections that are
 * faulty or nested too deep.
 */
#include "kqdravo/markup.h"

#include <sstream>

#include "dravo60/dravo60.h"
#include "testing/markups.h"
#include "testing/module.h"

namespace {

using namespace KQR::DravoMarkup;
using namespace kqtest;
using testing::HasSubstr;
using testing::StartsWith;

// Null and the empty string look different, so a change from one to the other during a round trip
// is seen.
std::string show(const char* text) { return text ? "'" + std::string{text} + "'" : "null"; }

// Three values give "(1 2 3)", and a null array gives "null" whatever the count. A stream prints
// six significant digits by default, enough for the quarters that Samples makes while they stay
// below 10000.
std::string show(const double* values, int count) {
    if (!values) return "null";
    std::ostringstream out;
    for (int i = 0; i < count; ++i) out << (i ? " " : "") << values[i];
    return "(" + out.str() + ")";
}

// Treats a single number as an array of one, so 2.5 becomes "(2.5)".
std::string show(const double& value) { return show(&value, 1); }

std::string show(const MarkupEntityRef* entity) {
    return show(entity->contextURI) + show(entity->cachedPosition, 3) + show(entity->cachedOffsetVector, 3) +
           show(entity->leaderLineLength);
}

// The flags appear only when set, and the numbers follow without labels. "pinned 3(0.5 0.25 0 0)(1
// 0 0 1)7(0.35)" is layer 3, the fill, the line colour, line style 7 and width 0.35.
std::string show(const MarkupDisplay* display) {
    return std::string{display->hide ? "hidden " : ""} + (display->pin ? "pinned " : "") +
           std::to_string(display->layer) + show(display->fill, 4) + show(display->lineColour, 4) +
           std::to_string(display->lineStyle) + show(display->lineWidth);
}

// The lengths 9, 6 and 4 must match the arrays that Samples::view allocates. A missing view gives
// "null", one without either matrix "nullnull(0 0 0 0)".
std::string show(const MarkupViewControl* view) {
    return view ? show(view->perspective, 9) + show(view->orthographic, 6) + show(view->viewport, 4) : "null";
}

// Goes by the class of the object, not by a type value stored in it. A null pointer fails every
// cast and ends up as "null", as does an object of any other class.
std::string showOwnFields(const MarkupBaseObject* markup) {
    if (const auto* m = dynamic_cast<const TextMarkup*>(markup)) return "text" + show(m->text);
    if (const auto* m = dynamic_cast<const CircleMarkup*>(markup)) {
        return "circle" + show(m->centre, 3) + show(m->radius);
    }
    if (const auto* m = dynamic_cast<const EllipseMarkup*>(markup)) {
        return "ellipse" + show(m->origin, 3) + show(m->majorRadius) + show(m->minorRadius);
    }
    if (const auto* m = dynamic_cast<const PolylineMarkup*>(markup)) {
        // A point takes three numbers, so a pointCount of 2 prints six.
        return "polyline " + show(m->polylineType) + show(m->points, 3 * m->pointCount);
    }
    if (const auto* m = dynamic_cast<const IconMarkup*>(markup)) return "icon" + show(m->icon) + show(m->size);
    return dynamic_cast<const PictureMarkup*>(markup) ? "picture" : "null";
}

// Needs a markup that is not null, since the common fields are read straight from it. For lists
// that may hold null entries there is ownFieldsOf.
std::string show(const MarkupBaseObject* markup) {
    std::string text = showOwnFields(markup) + " ";
    for (const char* field :
         {markup->name, markup->description, markup->author, markup->date, markup->time, markup->url}) {
        text += show(field);
    }
    text += show(markup->position, 3);
    if (markup->anchor) text += " anchor" + show(markup->anchor);
    for (int i = 0; i < markup->terminatingCount; ++i) text += " to" + show(markup->terminatingObjects[i]);
    for (int i = 0; i < markup->associatedCount; ++i) text += " with " + show(markup->associatedURIs[i]);
    if (markup->display) text += " display " + show(markup->display);
    return text + " view " + show(markup->viewControl);
}

// Calls itself for the subgroups and returns an empty string for an empty list, which ends the
// recursion.
std::string show(MarkupGroup* const* groups, int count) {
    std::string text;
    for (const MarkupGroup* group : std::span(groups, count)) {
        text += "group" + show(group->name) + (group->hide ? " hidden " : " ") + show(group->viewControl) + " {\n";
        for (int i = 0; i < group->markupCount; ++i) text += show(group->markups[i]) + "\n";
        text += show(group->subGroups, group->subGroupCount) + "}\n";
    }
    return text;
}

std::vector<std::string> ownFieldsOf(const MarkupGroup& group) {
    std::vector<std::string> fields;
    for (int i = 0; i < group.markupCount; ++i) fields.push_back(showOwnFields(group.markups[i]));
    return fields;
}

MarkupGroup* newGroup(const std::vector<MarkupBaseObject*>& markups, const std::vector<MarkupGroup*>& subGroups = {}) {
    auto* group = new MarkupGroup{SM_string_copy("group")};
    setRecords(group->markups, group->markupCount, markups);
    setRecords(group->subGroups, group->subGroupCount, subGroups);
    return group;
}

// The depth counts the outermost group: 1 gives a single group, 2 a group within a group. The nest
// is built from the inside out in a loop.
MarkupGroup* nestedGroups(int depth) {
    MarkupGroup* group = newGroup({});
    while (--depth > 0) group = newGroup({}, {group});
    return group;
}

/// Makes records in which no two values are alike, so that any mix-up shows.
class Samples {
public:
    // The first text is "Ma\xC3\x9F <1> & 5%20". It holds a letter outside ASCII, characters that
    // XML must escape and a percent sequence that a careless decoder would turn into a space.
    char* text() { return SM_sprintf("Ma\xC3\x9F <%d> & 5%%20", ++count_); }
    // Shares the counter with text(), so a number is not used twice. A quarter is exact in binary
    // and survives the way through decimal text unchanged.
    double real() { return ++count_ + 0.25; }

    double* fill(double* values, int count) {
        std::generate_n(values, count, [this] { return real(); });
        return values;
    }

    MarkupViewControl* view(bool perspective, bool orthographic) {
        return new MarkupViewControl{perspective ? fill(new double[9], 9) : nullptr,
                                     orthographic ? fill(new double[6], 6) : nullptr, fill(new double[4], 4)};
    }

    std::vector<MarkupBaseObject*> oneOfEachKind() {
        auto* note = markup<TextMarkup>();
        // An XML parser turns a raw line break or tab inside an attribute into a space, so these
        // come back only if they are escaped or stored elsewhere.
        note->text = SM_string_copy("two\nlines\twith a tab");
        auto* circle = markup<CircleMarkup>();
        circle->radius = real();
        fill(circle->centre, 3);
        auto* ellipse = markup<EllipseMarkup>();
        fill(ellipse->origin, 3);
        ellipse->majorRadius = real();
        ellipse->minorRadius = real();
        auto* polyline = markup<PolylineMarkup>();
        polyline->polylineType = text();
        polyline->pointCount = 2;
        // Two points of three coordinates each make six doubles. pointCount has to agree with
        // this, as readers compute the length from it.
        polyline->points = fill(static_cast<double*>(SM_calloc(6, sizeof(double))), 6);
        auto* icon = markup<IconMarkup>();
        icon->size = SM_string_copy("extraSmall");
        icon->icon = text();
        return {note, circle, ellipse, polyline, icon, markup<PictureMarkup>()};
    }

private:
    MarkupEntityRef* entity() {
        return new MarkupEntityRef{text(), {real(), real(), real()}, {real(), real(), real()}, real()};
    }

    template <class Kind>
    Kind* markup() {
        auto* record = new Kind;
        for (char** field :
             {&record->author, &record->date, &record->time, &record->name, &record->url, &record->description}) {
            *field = text();
        }
        fill(record->position, 3);
        record->anchor = entity();
        setRecords(record->terminatingObjects, record->terminatingCount, {entity(), entity()});
        record->associatedCount = 2;
        record->associatedURIs = static_cast<char**>(SM_calloc(2, sizeof(char*)));
        std::generate_n(record->associatedURIs, 2, [this] { return text(); });
        // Counts markups apart from count_, which jumps by dozens per record, so the remainders
        // below run through their cases in order.
        const int turn = ++markupCount_;
        // Every second markup is hidden and every third pinned: turn 1 is neither, 2 hidden, 3
        // pinned and 6 both. The matrices of the view follow the same pattern, so six markups
        // cover all four combinations.
        record->display = new MarkupDisplay{turn % 2 == 0, turn % 3 == 0, ++count_};
        fill(record->display->fill, 4);
        fill(record->display->lineColour, 4);
        // Yields the styles 1 to 7: turn 1 gives 2, turn 6 gives 7 and turn 7 gives 1.
        record->display->lineStyle = static_cast<MarkupLineStyle>(turn % 7 + 1);
        record->display->lineWidth = real();
        record->viewControl = view(turn % 2 == 0, turn % 3 == 0);
        return record;
    }

    int count_ = 0;
    int markupCount_ = 0;
};

class Markups : public ModuleTest {
protected:
    int parse(const std::string& path) {
        const KQR::UString file{path.c_str()};
        return DRAVO_parse_markup(&file, &read);
    }

    int write(const std::vector<MarkupGroup*>& groups) {
        setRecords(written.groups, written.groupCount, groups);
        return DRAVO_save_markup(&document, &written);
    }

    // The collection passes through a real file, so what is compared has been written as text and
    // parsed again.
    void roundTrip(const std::vector<MarkupGroup*>& groups) {
        ASSERT_EQ(write(groups), 0);
        DRAVO_document_save_with_config(&document, folder.path("saved.xml").c_str(), nullptr);
        ASSERT_EQ(parse(folder.path("saved.xml")), 0) << log.text();
    }

    bool documentIsEmpty() const {
        dravo_api::Array<dravo_api::Object*> children;
        document.GetElements(children);
        return children.empty();
    }

    dravo60::Document document;
    OwnedMarkups written;
    OwnedMarkups read;
};

TEST_F(Markups, EveryFieldOfEveryKindComesBack) {
    Samples samples;
    written.application = samples.text();
    written.label = samples.text();
    // Three calls of oneOfEachKind make 18 markups in this test, enough to use each of the seven
    // line styles at least twice. The subgroups add a nest of two and an empty group.
    MarkupGroup* inner = newGroup(samples.oneOfEachKind(), {nestedGroups(2), newGroup({})});
    inner->hide = 1;
    inner->viewControl = samples.view(true, false);
    MarkupGroup* outer = newGroup(samples.oneOfEachKind(), {inner});
    outer->viewControl = samples.view(false, true);

    roundTrip({outer, newGroup(samples.oneOfEachKind())});

    EXPECT_EQ(show(read.groups, read.groupCount), show(written.groups, written.groupCount));
    EXPECT_STREQ(read.application, written.application);
    EXPECT_STREQ(read.label, written.label);
    EXPECT_TRUE(log.empty());
}

TEST_F(Markups, NullAndUnknownValuesComeBackAsDefaults) {
    // A markup of a class that showOwnFields does not know. It is missing from the expected text
    // below, so it is left out without failing the save.
    struct Unknown : MarkupBaseObject {
        Unknown() : MarkupBaseObject{static_cast<MarkupType>(7)} {}
        void Reserved() override {}
    };
    auto* icon = new IconMarkup;
    icon->anchor = new MarkupEntityRef;
    // A null terminating object is dropped: the expected text has no " to" after the anchor.
    setRecords<MarkupEntityRef>(icon->terminatingObjects, icon->terminatingCount, {nullptr});
    icon->display = new MarkupDisplay;
    // A style outside 1 to 7 comes back as 1.
    icon->display->lineStyle = static_cast<MarkupLineStyle>(9);
    icon->viewControl = new MarkupViewControl;

    roundTrip({newGroup({new Unknown, icon, new PolylineMarkup})});

    EXPECT_STREQ(read.application, "");
    // The six pairs of quotes are the common text fields, which were null and return empty. The
    // icon's size returns as 'unset', while the null points of the polyline stay null.
    EXPECT_EQ(show(read.groups, read.groupCount),
              "group'group' null {\n"
              "icon'''unset' ''''''''''''(0 0 0) anchor''(0 0 0)(0 0 0)(0) display 0(0 0 0 0)(0 0 0 0)1(0) "
              "view nullnull(0 0 0 0)\n"
              "polyline ''null ''''''''''''(0 0 0) view null\n"
              "}\n");
}

TEST_F(Markups, AFileWithGapsAndStrayReferencesIsRead) {
    // The format is not taken from the extension.
    ASSERT_EQ(parse(folder.write("review.mkp", readFile(dataFile("markups.dravo")))), 0) << log.text();

    EXPECT_STREQ(read.application, "Korvane");
    EXPECT_STREQ(read.label, "GB-100");
    ASSERT_EQ(read.groupCount, 1);
    const MarkupGroup& review = *read.groups[0];
    EXPECT_EQ(review.hide, 1);
    EXPECT_EQ(show(review.viewControl), "nullnull(0 0 0 0)");
    // The circle and the ellipse show zeros for their geometry, and the size 'oddSizes' is kept as
    // it stands.
    ASSERT_THAT(ownFieldsOf(review),
                testing::ElementsAre("text'Too tight'", "circle(0 0 0)(0)", "ellipse(0 0 0)(0)(0)",
                                     "polyline 'open'(0 0 0 1 1 1)", "icon'warning''oddSizes'", "picture"));
    // After the text come name, description, author, date, time and URL, then the position. The
    // associated URI is null but still counted, hence " with null".
    EXPECT_EQ(show(review.markups[0]),
              "text'Too tight' 'Note''F\xC3\xBCr Anna''Ines''2031-07-04''09:05:00''https://review.example/7'(1 2 3)"
              " anchor'gear box.prt'(4 5 6)(0 0 1)(2.5) to'shaft.prt'(0 0 0)(0 0 0)(0) with null"
              " display pinned 3(0.5 0.25 0 0)(1 0 0 1)7(0.35) view null(1 0 0 0 0 1)(0 0 4 3)");
    EXPECT_EQ(show(review.markups[1]->display), "1(0 0 0 0)(0 1 0 1)1(0)");
    EXPECT_EQ(review.markups[1]->viewControl, nullptr);
    // pointCount is 2, so show prints six numbers. The seventh is in the array nevertheless, but
    // makes no whole point.
    EXPECT_EQ(static_cast<PolylineMarkup*>(review.markups[3])->points[6], 9);

    ASSERT_EQ(review.subGroupCount, 1);
    const MarkupGroup& inner = *review.subGroups[0];
    // Entries can be null here, so the comparison uses ownFieldsOf, as show would dereference
    // them.
    EXPECT_THAT(ownFieldsOf(inner), testing::ElementsAre("null", "null", "null", "null", "polyline nullnull", "null"));
    EXPECT_EQ(inner.subGroupCount, 0);
    EXPECT_EQ(inner.viewControl, nullptr);
}

TEST_F(Markups, OtherFilesAreRefused) {
    const std::string missing = folder.path("missing.xml");
    // A positive code means that the file did not load at all, and -1 that it loaded but does not
    // hold exactly one Markups element.
    const struct {
        std::string file;
        int code;
        std::string line;
    } cases[] = {
        {missing, 517, "Fail to load the file " + missing + " due to File Not Found\n"},
        {folder.write("cut.xml", "<Document"), 4, "Fail to load the file "},
        {folder.write("empty.xml", documentText("")), -1, "Markups elements count is 0 which should be 1.\n"},
        {folder.write("two.xml", documentText("<Header/><ProductDef/>")), -1,
         "Markups elements count is 2 which should be 1.\n"},
        {dataFile("gearbox.dravo"), -1, "element type is ProductDef which should be Markups.\n"},
    };
    for (const auto& [file, code, line] : cases) {
        log.clear();
        EXPECT_EQ(parse(file), code) << file;
        // Only the beginning is compared, so the parser's own explanation of the cut file may
        // follow freely.
        EXPECT_THAT(log.text(), StartsWith("Markup Load Error: " + line));
        EXPECT_EQ(read.groups, nullptr);
    }
}

// No collection at all counts as success with nothing to do, whereas a null group, subgroup or
// markup inside one is refused.
TEST_F(Markups, AFaultyCollectionLeavesTheDocumentAlone) {
    EXPECT_EQ(DRAVO_save_markup(&document, nullptr), 0);
    for (MarkupGroup* faulty :
         {static_cast<MarkupGroup*>(nullptr), newGroup({}, {nullptr}), newGroup({new TextMarkup, nullptr})}) {
        OwnedMarkups collection;
        // The sound group comes first. If groups were written as they are checked, it would be
        // left in the document and documentIsEmpty() would fail.
        setRecords(collection.groups, collection.groupCount, {newGroup({new CircleMarkup}), faulty});
        EXPECT_EQ(DRAVO_save_markup(&document, &collection), -1);
    }
    EXPECT_TRUE(documentIsEmpty());
    EXPECT_TRUE(log.empty());
}

// Tests both sides of the limit: 999 levels are refused with a message, 998 survive the round
// trip. The same document serves for both, so the refused save must leave nothing that disturbs
// the second.
TEST_F(Markups, GroupsNestAsDeepAsAFileCanAndNoDeeper) {
    OwnedMarkups tooDeep;
    setRecords(tooDeep.groups, tooDeep.groupCount, {nestedGroups(999)});
    EXPECT_EQ(DRAVO_save_markup(&document, &tooDeep), -1);
    EXPECT_THAT(log.text(), HasSubstr("nested more than 998 deep"));

    roundTrip({nestedGroups(998)});
    EXPECT_EQ(show(read.groups, read.groupCount), show(written.groups, written.groupCount));
}

}  // namespace
