/*
 * Tests the functions that turn a document's references into handle records, and those that write
 * a pointer for an object of the host. The two sides are checked against each other by resolving a
 * written pointer again and expecting the same object. Results arrive in memory that the caller
 * has to free, so small wrappers own the records and arrays even when an expectation fails. The
 * log is part of the contract too: tests compare which failures are noted, and that successful
 * calls leave it empty.
 */
#include "kqdravo/reference.h"

#include <span>
#include <tuple>
#include <utility>

#include "dravo60/dravo60.h"
#include "kqdravo/representation.h"
#include "kqhost/data_manager.h"
#include "testing/child_process.h"
#include "testing/geometry.h"
#include "testing/module.h"

namespace {

using namespace kqtest;
using KQR::Dravo::ZJRepHandle;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Record = DRAVO_handle_record_s;

/// Starts with what no call may leave in its outputs.
struct Records {
    Records() = default;
    // `array` starts out pointing into the object itself, so a copy would point into the original.
    Records(const Records&) = delete;
    ~Records() {
        // An address still equal to `unset` means that no call wrote to it, and then there is
        // nothing to free.
        if (array != &unset) DRAVO_free_handle_array(count, array);
    }

    // A failed call must write both outputs. The starting values, -1 and the address of `unset`,
    // would not pass.
    bool areNone() const { return count == 0 && array == nullptr; }

    Record unset{};
    Record* array = &unset;
    int count = -1;
};

struct OneRecord : Record {
    // Zeroes the record, so the destructor can free it even if no call has filled it.
    OneRecord() : Record{} {}
    OneRecord(const OneRecord&) = delete;
    ~OneRecord() { DRAVO_free_handle(this); }
};

const ZJRepHandle* zjOf(const Record& record) {
    // Throws for any other kind, so a wrong record fails the test instead of having its data read
    // as the wrong type.
    return record.kind == DRAVO_handle_zj ? static_cast<ZJRepHandle*>(record.data) : throw std::runtime_error{"no ZJ"};
}

// Copies the values, frees the array and sets the caller's pointer to null, so it cannot be freed
// twice. An empty answer must be a null pointer, not an empty allocation.
template <class T>
std::vector<T> takeArray(int count, T*& array) {
    std::vector<T> values{array, array + count};
    EXPECT_EQ(array == nullptr, count == 0);
    SM_free(std::exchange(array, nullptr));
    return values;
}

std::vector<std::string> entityNames(const Record& record) {
    int* entities = nullptr;
    const int count = DRAVO_zj_rep_handle_ask_entities(zjOf(record), &entities);
    return kernelNames(takeArray(count, entities));
}

class References : public ModuleTest {
protected:
    // Written before any document is loaded, so a reference can name "parts.z_t" relative to the
    // document.
    References() { folder.write("parts.z_t", looseBodies); }

    /// An object whose attribute "entityRefs" holds `references`.
    dravo_api::Object* referrer(const std::string& references) {
        load(R"(<RepresentationEntity id="from" entityRefs=")" + references + R"("/><Material id="steel"/>)");
        return byId("from");
    }

    static std::string pointerOf(tag_t tag, int type, int flags) {
        // A null answer comes back as the text "<null>", which the tests compare against.
        return takeText(DRAVO_ask_dravo_pointer_of_tag(tag, type, flags));
    }

    const Gearbox host{folder};
};

TEST_F(References, AnAttributeGivesARecordOfTheRightKindForEachEntryThatResolves) {
    // Five entries and four records, as "#absent" is left out with a note. One entry gives one
    // record however much it matches: the three faces of the first body share the second record.
    auto* from = referrer("#steel parts.z_t#DRAVO(ZJ-doc/body[@index='0']/face) #absent gear.prt " +
                          pointerOf(host.featureOccurrence, DRAVO_pointer_to_object, DRAVO_pointer_transient));
    Records records;
    ASSERT_TRUE(DRAVO_object_resolve_attribute_for_handles(from, "entityRefs", &records.array, &records.count));
    ASSERT_EQ(records.count, 4);
    const Record* record = records.array;
    EXPECT_EQ(std::tuple(record[0].kind, record[0].data), std::tuple(DRAVO_handle_object, byId("steel")));
    EXPECT_THAT(entityNames(record[1]), ElementsAre("bottom", "top", "left side"));
    const auto tags = [](const Record& r) { return std::tuple(r.kind, r.tag, r.hasOccurrence, r.occurrenceTag); };
    EXPECT_EQ(tags(record[2]), std::tuple(DRAVO_handle_tag, host.gear, false, NULL_TAG));
    // An object seen through an occurrence is reported as the object itself, with the occurrence
    // in a field of its own.
    EXPECT_EQ(tags(record[3]), std::tuple(DRAVO_handle_tag, host.feature, true, host.gearOccurrence));
    EXPECT_THAT(log.text(), AllOf(HasSubstr("ResolveAttribute failed for RepresentationEntity object id \"from\""),
                                  HasSubstr("document1.dravo"), HasSubstr("Error code: 5")));
}

TEST_F(References, AListWithinTheDocumentGivesARecordForEachEntryThatResolves) {
    // The repeated target is not merged: three entries, one of them unresolved, leave two records
    // of the same object.
    auto* from = referrer("#steel #absent #steel");
    Records records;
    ASSERT_TRUE(DRAVO_object_resolve_attribute_for_handles(from, "entityRefs", &records.array, &records.count));
    ASSERT_EQ(records.count, 2);
    for (const Record& record : std::span{records.array, 2}) {
        EXPECT_EQ(std::tuple(record.kind, record.data), std::tuple(DRAVO_handle_object, byId("steel")));
    }
    EXPECT_THAT(log.text(), AllOf(HasSubstr("Error code: 5"), HasSubstr("No object has the id \"absent\"")));
}

TEST_F(References, AFailureNoteShowsTheDocumentsControlCharactersEscaped) {
    // A literal tab in an attribute would reach the program as a space, so character references
    // are used to get real control characters into the value. They also separate entries, since
    // "#steel" still resolves.
    auto* from = referrer("#steel&#9;#absent&#10;");
    Records records;
    ASSERT_TRUE(DRAVO_object_resolve_attribute_for_handles(from, "entityRefs", &records.array, &records.count));
    EXPECT_THAT(log.text(), HasSubstr("with value:\n\"#steel\\x09#absent\\x0A\"\nError code: 5"));
}

TEST_F(References, ARecordOwnsItsPathAndOutlivesTheDocument) {
    // Two entries resolve here, but the single form fills its record from the first. That path
    // matches face 17 in two bodies, hence two names.
    auto* from = referrer("parts.z_t#DRAVO(ZJ-doc/body/face[@id='17']) parts.z_t#DRAVO(ZJ-doc/body)");
    OneRecord record;
    ASSERT_TRUE(DRAVO_object_resolve_attribute(from, "entityRefs", &record));
    // `from` is gone after this, so only `record` may be used.
    close(dravo_api::Cast<dravo60::Document>(from->GetDocument()));

    EXPECT_THAT(entityNames(record), ElementsAre("top", "skin"));
    EXPECT_THAT(kernelNames(std::vector{DRAVO_zj_rep_handle_ask_entity(zjOf(record))}), ElementsAre("top"));
    // The record keeps the path and not just what it found, so the path can be applied to another
    // body: there face 17 is "twin".
    const int other = KQR::Model::receiveParts("T\nbody other\nface 17 name=twin\nend")[0];
    const KQR::Dravo::ZJRepContext context{{{static_cast<std::uint32_t>(other)}}, {}};
    int* entities = nullptr;
    const int count = DRAVO_zj_rep_handle_ask_entities_in_context(zjOf(record), &context, &entities);
    EXPECT_THAT(kernelNames(takeArray(count, entities)), ElementsAre("twin"));

    // The destructor frees the record once more, so freeing has to leave it in a state that can be
    // freed again.
    DRAVO_free_handle(&record);
    EXPECT_EQ(record.data, nullptr);
}

TEST_F(References, AnAbsentAttributeIsNoFailureAndOnlyFiveFailuresAreNoted) {
    // The failures are counted for the life of the process.
    inFreshProcess([&] {
        const ScopedCheckingLevel checking;
        load(R"(<LocatorRef id="from" locationRef="drawing.cgm"/>)");
        Records records;
        // A missing attribute and a null object both answer false with empty outputs and log
        // nothing, unlike a reference that is present but cannot be resolved.
        EXPECT_FALSE(
            DRAVO_object_resolve_attribute_for_handles(byId("from"), "contextRef", &records.array, &records.count));
        EXPECT_TRUE(records.areNone());
        EXPECT_FALSE(DRAVO_object_resolve_attribute_for_handles(nullptr, "contextRef", &records.array, &records.count));
        EXPECT_TRUE(log.empty());

        // The format is not allowed, which the SDK takes for no error.
        OneRecord record;
        // Seven failures, two more than are noted. The code in the note is 0 because the SDK
        // reports no error here, yet the call still answers false, as there is no handle.
        for (int call = 0; call < 7; ++call) {
            EXPECT_FALSE(DRAVO_object_resolve_attribute(byId("from"), "locationRef", &record));
        }
        EXPECT_THAT(log.lines(), SizeIs(2));
        ASSERT_THAT(log.notes(), SizeIs(5));
        EXPECT_THAT(log.notes()[0], HasSubstr("Failure on attribute \"locationRef\" with value:\n\"drawing.cgm\"\n"
                                              "Error code: 0\nError message: \"No Error Message\""));
    });
}

TEST_F(References, AUriIsLookedUpOnlyOnceItIsLoaded) {
    const std::string uri = folder.path("parts.z_t");
    Records before;
    // A lookup never loads the file. The functions that take a URI expect the count before the
    // array, while those that take an attribute have them the other way round.
    EXPECT_FALSE(DRAVO_object_lookup_uri_for_loaded_handles(uri.c_str(), &before.count, &before.array));
    EXPECT_TRUE(before.areNone());

    Records loaded;
    Records found;
    ASSERT_TRUE(DRAVO_resolve_uri_for_handles(uri.c_str(), &loaded.count, &loaded.array));
    ASSERT_TRUE(DRAVO_object_lookup_uri_for_loaded_handles(uri.c_str(), &found.count, &found.array));
    ASSERT_EQ(std::tuple(loaded.count, found.count), std::tuple(4, 4));
    // The same data pointer shows that the lookup found the loaded object and did not read the
    // file again.
    EXPECT_EQ(std::tuple(found.array[3].kind, found.array[3].data),
              std::tuple(DRAVO_handle_other, loaded.array[3].data));
}

TEST_F(References, AUriThatFailsGivesANoteAndNoRecords) {
    // Four ways to fail: a missing file, a path that matches no face, a file type that is not
    // accepted, and an occurrence id that does not exist.
    const std::string failing[] = {folder.path("absent.z_t"), folder.path("parts.z_t#DRAVO(ZJ-doc/body/face[@id='9'])"),
                                   folder.path("drawing.cgm"), "#DRAVO(KQPrt-doc/occ[@id='999'])"};
    for (const std::string& uri : failing) {
        SCOPED_TRACE(uri);
        log.clear();
        Records records;
        EXPECT_FALSE(DRAVO_resolve_uri_for_handles(uri.c_str(), &records.count, &records.array));
        EXPECT_TRUE(records.areNone());
        OneRecord record;
        EXPECT_FALSE(DRAVO_object_resolve_uri(uri.c_str(), &record));
        // The first note comes from the list function and the second from the single one. Every
        // URI gets both, so the limit of five that holds for attributes does not apply here.
        EXPECT_THAT(log.notes(), ElementsAre(HasSubstr("ResolveURI failed for URI: " + uri + " with message : "),
                                             HasSubstr("ResolveURI() failed for URI: \"" + uri + "\"")));
    }
}

TEST_F(References, AKernelLevelBehindAnOccurrenceFailsThatReferenceAlone) {
    // Left without its closing bracket, so that each use can either append a further level or end
    // the pointer with ")".
    const std::string occurrence =
        "#DRAVO(KQPrt-doc/occ[@id='" + std::to_string(TAG_ask_sub_file_id_of_tag(host.gearOccurrence)) + "']";
    auto* from = referrer(occurrence + "/ZJ-doc/body) " + occurrence + ")");
    // The second round shows that a failed reference fails the same way again and does not spoil
    // the one beside it.
    for (int request = 0; request < 2; ++request) {
        Records records;
        ASSERT_TRUE(DRAVO_object_resolve_attribute_for_handles(from, "entityRefs", &records.array, &records.count));
        ASSERT_EQ(records.count, 1);
        EXPECT_EQ(std::tuple(records.array[0].kind, records.array[0].tag),
                  std::tuple(DRAVO_handle_tag, host.gearOccurrence));
    }
    EXPECT_THAT(log.text(), AllOf(HasSubstr("Error code: 3\nError message: \"Unrecognized handle format OCC_TAG\"")));
    OneRecord record;
    EXPECT_FALSE(DRAVO_object_resolve_uri((occurrence + "/ZJ-doc/body)").c_str(), &record));
    // The same kernel level works when it follows a body addressed by its tag instead of an
    // occurrence.
    EXPECT_TRUE(DRAVO_object_resolve_uri(
        ("#DRAVO(KQPrt-doc/transient/ZJ/B" + std::to_string(host.body) + "/ZJ-doc/body)").c_str(), &record));
    EXPECT_EQ(record.kind, DRAVO_handle_zj);
}

TEST_F(References, OnlyASingleResolutionTriesTheEscapedUri) {
    // The file's name on disk really contains "%20", while the URI has a space. The list function
    // finds nothing, and the single one succeeds on its second attempt with the space escaped.
    folder.write("two%20words.z_t", looseBodies);
    const std::string uri = folder.path("two words.z_t#DRAVO(ZJ-doc/body[@index='1'])");
    Records records;
    EXPECT_FALSE(DRAVO_resolve_uri_for_handles(uri.c_str(), &records.count, &records.array));
    OneRecord record;
    // Set beforehand to show that a successful call leaves this field to its caller.
    record.reserved3 = 77;
    ASSERT_TRUE(DRAVO_object_resolve_uri(uri.c_str(), &record));
    EXPECT_THAT(entityNames(record), ElementsAre("Foil"));
    EXPECT_EQ(record.reserved3, 77u);
}

TEST_F(References, ThePointerOfASolidResolvesBackToItsKernelEntity) {
    // The face and its occurrence lead to the same kernel face and differ only in the occurrence
    // reported. Each solid is tried with all three flags, which makes twelve round trips.
    const struct {
        tag_t solid;
        int entity;
        tag_t occurrence;
    } cases[] = {{host.body, host.kernelBody, NULL_TAG},
                 {host.face, host.kernelFace, NULL_TAG},
                 {host.edge, host.kernelEdge, NULL_TAG},
                 {host.faceOccurrence, host.kernelFace, host.gearOccurrence}};
    for (const auto& [solid, entity, occurrence] : cases) {
        for (const int flags : {DRAVO_pointer_transient, DRAVO_pointer_absolute, DRAVO_pointer_relative}) {
            const std::string pointer = pointerOf(solid, DRAVO_pointer_to_kernel_entity, flags);
            SCOPED_TRACE(pointer);
            OneRecord record;
            ASSERT_TRUE(DRAVO_object_resolve_attribute(referrer(pointer), "entityRefs", &record));
            EXPECT_THAT(zjOf(record)->getEntities(), ElementsAre(entity));
            EXPECT_EQ(std::tuple(record.hasOccurrence, record.occurrenceTag), std::tuple(occurrence != 0, occurrence));
            // The context part depends on the form of the pointer: the assembly for a transient
            // one, the gear for the other two.
            EXPECT_EQ(record.contextPartTag, flags == DRAVO_pointer_transient ? host.assembly : host.gear);
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(References, ThePointerOfAnObjectResolvesBackToIt) {
    // `found` differs from `object` only for the feature's occurrence, which comes back as the
    // feature plus the gear's occurrence. The gear's occurrence comes back as itself and is also
    // reported as the occurrence.
    const struct {
        tag_t object;
        tag_t found;
        tag_t occurrence;
    } cases[] = {{host.gear, host.gear, NULL_TAG},
                 {host.feature, host.feature, NULL_TAG},
                 {host.gearOccurrence, host.gearOccurrence, host.gearOccurrence},
                 {host.featureOccurrence, host.feature, host.gearOccurrence}};
    const std::pair<int, bool> forms[] = {{DRAVO_pointer_transient, false},
                                          {DRAVO_pointer_absolute, false},
                                          {DRAVO_pointer_relative, false},
                                          {DRAVO_pointer_absolute, true}};
    for (const auto& [object, found, occurrence] : cases) {
        CONTEXT_set_work_part_quiet(PART_ask_part_of_object(object));
        for (const auto& [flags, managed] : forms) {
            // Set before the pointer is made and kept while it is resolved, so both steps run in
            // the same mode. Each form sets it, as the last one leaves it on for the next object.
            KQR::Model::setDataManagerMode(managed);
            const std::string pointer = pointerOf(object, DRAVO_pointer_to_object, flags);
            SCOPED_TRACE(pointer);
            OneRecord record;
            ASSERT_TRUE(DRAVO_object_resolve_attribute(referrer(pointer), "entityRefs", &record));
            EXPECT_EQ(std::tuple(record.kind, record.tag, record.occurrenceTag),
                      std::tuple(DRAVO_handle_tag, found, occurrence));
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(References, APointerNamesThePartAsItsFlagsAndTheHostsModeSay) {
    // `level` already has the closing bracket and `item` is still open, so they combine as item +
    // "/" + level, or item + "/KQPrt-doc)" for the part itself.
    const std::string level =
        "KQPrt-doc/occ[@id='" + std::to_string(TAG_ask_sub_file_id_of_tag(host.gearOccurrence)) + "'])";
    const std::string file = PART_ask_uri_for_filename(folder.path("gearbox.prt"));
    const std::string item =
        "#DRAVO(ZW-doc/Eng/cli=" + KQR::DataManager::AskCommandLineName(folder.path("gearbox.prt"));
    // Outside managed mode, flag 4 leaves the part out, 1 gives its full URI and 3 the bare file
    // name. The part itself has no level, so 0 gives just the URI and 2 just the name. In managed
    // mode the item takes the place of the file, and 0 leaves it out for an occurrence but not for
    // the part.
    const struct {
        bool managed;
        tag_t object;
        int flags;
        std::string pointer;
    } cases[] = {{false, host.gearOccurrence, 4, "#DRAVO(" + level},
                 {false, host.gearOccurrence, 1, file + "#DRAVO(" + level},
                 {false, host.gearOccurrence, 3, "gearbox.prt#DRAVO(" + level},
                 {false, host.assembly, 0, file},
                 {false, host.assembly, 2, "gearbox.prt"},
                 {true, host.gearOccurrence, 0, "#DRAVO(" + level},
                 {true, host.gearOccurrence, 2, item + "/" + level},
                 {true, host.assembly, 0, item + "/KQPrt-doc)"}};
    for (const auto& [managed, object, flags, pointer] : cases) {
        KQR::Model::setDataManagerMode(managed);
        EXPECT_EQ(pointerOf(object, DRAVO_pointer_to_object, flags), pointer);
    }
    // Managed mode is still on from the last case. The face is reached through its body's tag and
    // then by its own id, with no part named.
    EXPECT_EQ(pointerOf(host.face, DRAVO_pointer_to_kernel_entity, DRAVO_pointer_absolute),
              "#DRAVO(KQPrt-doc/transient/ZJ/B" + std::to_string(host.body) + "/ZJ-doc/body/face[@id='7'])");
    // Built from the numbers alone: 3 becomes the occurrence and 9 the object within it.
    EXPECT_EQ(takeText(DRAVO_ask_dravo_pointer_of_subFileId(3, "feature", 9)),
              "#DRAVO(KQPrt-doc/occ[@id='3']/feature[@id='9'])");
}

TEST_F(References, ThereIsNoPointerOfNothingOrOfAnUnknownType) {
    constexpr tag_t unused = 999'999;
    EXPECT_EQ(pointerOf(unused, DRAVO_pointer_to_object, 1), "<null>");
    EXPECT_EQ(pointerOf(unused, DRAVO_pointer_to_kernel_entity, 1), "<null>");
    EXPECT_EQ(pointerOf(host.feature, DRAVO_pointer_to_kernel_entity, 1), "<null>");
    EXPECT_EQ(pointerOf(host.face, 2, 1), "<null>");
    // Three entries for four calls: asking for an object pointer of an unused tag answers null
    // silently.
    EXPECT_THAT(log.assertions(), ElementsAre(HasSubstr("non solids"), HasSubstr("non solids"),
                                              "DRAVO_ask_dravo_pointer_of_tag() passed unrecognized type 2"));
}

class DocumentReferences : public ModuleTest {
protected:
    DocumentReferences() {
        // The attributes are written in two ways: lists such as representationRefs hold bare ids,
        // while instancedRef and its like hold URIs with "#". Some targets are absent on purpose,
        // or are of a type that the list should not yield.
        load(R"(<ProductDef>
                  <ProductRevisionView id="part" representationRefs="lamp absent shared">
                    <Representation id="own"/>
                  </ProductRevisionView>
                  <ProductRevisionView><Representation id="shared"/></ProductRevisionView>
                  <ProductView id="view" displayControlRef="display">
                    <Occurrence id="deep" instanceRefs="#outer other.dravo#inner"/><Occurrence id="top"/>
                  </ProductView>
                  <ProductView id="camera" viewControlRef="lens"/>
                </ProductDef>
                <DisplayControl id="display" lightSourceRefs="lamp sun"/><ViewControl id="lens"/>
                <LightSource id="lamp"/><LightSource id="sun"/>
                <Ann3DInstance id="shown" instancedRef="#lamp" displayRef="#display"/>
                <Ann3DInstance id="plain" instancedRef="#lamp"/>
                <Ann3DInstance id="broken" instancedRef="#absent"/>
                <GDE id="gde" gdeInstanceRefs="#absent #plain #shown"/>
                <GDE id="ends-badly" gdeInstanceRefs="#plain #absent"/>)");
        // Drops what loading may have logged, so the tests can compare the whole log.
        log.clear();
    }

    // T is deduced from the function passed in, so one helper serves all functions that answer an
    // array of typed pointers. Only the array is freed, as the objects belong to the document.
    template <class T>
    std::vector<std::string> idsFrom(int (*ask)(dravo_api::Object*, T***), const char* id) {
        T** array = nullptr;
        const int count = ask(byId(id), &array);
        std::vector<std::string> ids;
        for (const T* object : takeArray(count, array)) ids.emplace_back(object->GetId().View());
        return ids;
    }
};

TEST_F(DocumentReferences, AViewOrAnAnnotationLeadsToTheTargetThatIsAskedFor) {
    // The flag selects the display side when true. For an annotation without a displayRef it falls
    // back to the instanced target, as "plain" shows. An object of an unsuitable type gives null
    // without a note.
    EXPECT_EQ(DRAVO_object_resolve_viewRef(byId("view"), true), byId("display"));
    EXPECT_EQ(DRAVO_object_resolve_viewRef(byId("camera"), false), byId("lens"));
    EXPECT_EQ(DRAVO_object_resolve_viewRef(byId("part"), true), nullptr);
    EXPECT_EQ(DRAVO_object_resolve_ann3dInstancedRef(byId("shown"), true), byId("display"));
    EXPECT_EQ(DRAVO_object_resolve_ann3dInstancedRef(byId("shown"), false), byId("lamp"));
    EXPECT_EQ(DRAVO_object_resolve_ann3dInstancedRef(byId("plain"), true), byId("lamp"));
    EXPECT_EQ(DRAVO_object_resolve_ann3dInstancedRef(byId("part"), true), nullptr);
    EXPECT_TRUE(log.empty());

    // Here the object has the right type, but the reference asked for is absent or leads nowhere,
    // and that is noted.
    EXPECT_EQ(DRAVO_object_resolve_viewRef(byId("view"), false), nullptr);
    EXPECT_EQ(DRAVO_object_resolve_ann3dInstancedRef(byId("broken"), false), nullptr);
    EXPECT_THAT(log.notes(), ElementsAre("can't resolve viewRef\n", HasSubstr("can't resolve instancedRef, error: ")));
}

TEST_F(DocumentReferences, AListGivesWhatResolves) {
    // The part's own child comes first, then the references. "absent" is skipped, and so is
    // "lamp", which exists but is no Representation.
    EXPECT_THAT(idsFrom(DRAVO_part_ask_all_representations, "part"), ElementsAre("own", "shared"));
    EXPECT_THAT(idsFrom(DRAVO_object_resolve_lightSourceRefs, "display"), ElementsAre("lamp", "sun"));
    EXPECT_THAT(idsFrom(DRAVO_object_resolve_gdeInstancedRefs, "gde"), ElementsAre("plain", "shown"));
    EXPECT_THAT(idsFrom(DRAVO_part_ask_all_representations, "view"), IsEmpty());
    EXPECT_THAT(idsFrom(DRAVO_object_resolve_lightSourceRefs, "view"), IsEmpty());
    EXPECT_THAT(idsFrom(DRAVO_object_resolve_gdeInstancedRefs, "view"), IsEmpty());
    // The last entry is answered as written, and its file need not exist.
    EXPECT_EQ(takeText(DRAVO_object_ask_occ_last_instance_ref_uri(byId("deep"))), "other.dravo#inner");
    EXPECT_EQ(takeText(DRAVO_object_ask_occ_last_instance_ref_uri(byId("top"))), "<null>");
    EXPECT_TRUE(log.empty());

    // An unresolved entry at the front of the list, as in "gde", passes silently, but one at the
    // end leaves a note. What resolved before it is still answered.
    EXPECT_THAT(idsFrom(DRAVO_object_resolve_gdeInstancedRefs, "ends-badly"), ElementsAre("plain"));
    EXPECT_THAT(log.notes(), SizeIs(1));
}

}  // namespace
