/*
 * Covers the two ways in which an object refers to others: URIs such as "#a", which go through
 * handles, and plain ids, which go straight to object pointers. The fixture loads three features
 * as targets and adds one owner of each kind to the same document. Each kind is tested as a single
 * value and as a list, first in normal use and then with bad indices, missing targets or null. The
 * two kinds report failure differently: URI methods return a result with a code, while id methods
 * return 1 or 0, or a null object.
 */
#include "schemas/schema_test.h"

namespace {

using namespace dravo_kzw_mig60;
using dravo60::IdObject;
using dravo_api::Array;
using dravo_api::Handle;
using dravo_api::String;
using kqtest::thrownCode;
using testing::ElementsAre;

class References : public kqtest::SchemaTest {
protected:
    // Members are initialised in this order: the document must be loaded before byId can find the
    // features and before the two owners below can be put into it.
    dravo60::Document* document = load(R"(<Feature id="a"/><Feature id="b"/><Feature id="c"/>)");
    IdObject* a = byId<IdObject>("a");
    IdObject* b = byId<IdObject>("b");
    IdObject* c = byId<IdObject>("c");
    MigConstraintSet& set = *new MigConstraintSet{document};
    dravo_report60::Information& information = *new dravo_report60::Information{document};

    std::vector<std::string> constraintURIs() const {
        std::vector<std::string> uris;
        for (int i = 0; i < set.NumberOfConstraintURIs(); ++i) uris.emplace_back(set.GetConstraintURI(i).View());
        return uris;
    }

    // Starts from an empty array on each call, so that results of an earlier call cannot mix in.
    Array<IdObject*> informationTargets() {
        Array<IdObject*> targets;
        information.ResolveInformationRefs(targets);
        return targets;
    }
};

TEST_F(References, AURIIsSetByTextOrByHandle) {
    Handle handle;
    EXPECT_TRUE(set.SetPlaneURI("#a").Ok());
    EXPECT_TRUE(set.ResolvePlaneURI(handle).Ok());
    EXPECT_EQ(handle.GetObject(), a);

    // A handle to an object of the same document is stored as text, here "#b".
    EXPECT_TRUE(set.SetPlaneURI(Handle{b}).Ok());
    EXPECT_TRUE(set.HasPlaneURI());
    EXPECT_EQ(set.GetPlaneURI(), "#b");
    EXPECT_TRUE(set.GetPlaneURI(handle).Ok());
    EXPECT_EQ(handle.GetObject(), b);

    EXPECT_TRUE(set.DeletePlaneURI().Ok());
    EXPECT_FALSE(set.HasPlaneURI());
    EXPECT_EQ(set.GetPlaneURI(), "");
}

TEST_F(References, AURIThatFailsEmptiesTheHandle) {
    // Both handles start on a, so a call that left them alone would be noticed. An unset URI gives
    // code 2, and one without a target gives code 5.
    Handle read{a};
    Handle resolved{a};
    EXPECT_EQ(set.GetPlaneURI(read).GetCode(), 2);
    set.SetPlaneURI("#absent");
    EXPECT_EQ(set.ResolvePlaneURI(resolved).GetCode(), 5);
    EXPECT_EQ(read, Handle{});
    EXPECT_EQ(resolved, Handle{});
}

TEST_F(References, AListOfURIsIsEditedEntryByEntry) {
    EXPECT_TRUE(set.AddConstraintURI("#a").Ok());
    EXPECT_TRUE(set.AddConstraintURI(Handle{b}).Ok());
    EXPECT_TRUE(set.AddConstraintURI("other.dravo#x").Ok());
    EXPECT_THAT(constraintURIs(), ElementsAre("#a", "#b", "other.dravo#x"));

    // Deleting entry 0 moves the others down to "#b" and "other.dravo#x". The two sets then
    // overwrite these as entries 0 and 1.
    EXPECT_TRUE(set.DeleteConstraintURI(0).Ok());
    EXPECT_TRUE(set.SetConstraintURI(0, "#c").Ok());
    EXPECT_TRUE(set.SetConstraintURI(1, Handle{a}).Ok());
    EXPECT_THAT(constraintURIs(), ElementsAre("#c", "#a"));

    Handle read;
    Handle resolved;
    EXPECT_TRUE(set.GetConstraintURI(0, read).Ok());
    EXPECT_TRUE(set.ResolveConstraintURI(1, resolved).Ok());
    EXPECT_EQ(read.GetObject(), c);
    EXPECT_EQ(resolved.GetObject(), a);

    // Goes from the back, so that index 0 is still valid for the second call. Removing the last
    // entry keeps the empty list; only the plural form removes the list itself.
    set.DeleteConstraintURI(1);
    set.DeleteConstraintURI(0);
    EXPECT_TRUE(set.HasConstraintURIs()) << "an empty list is still there";
    set.DeleteConstraintURIs();
    EXPECT_FALSE(set.HasConstraintURIs());
}

TEST_F(References, ABadIndexIntoURIsGivesCode16AndChangesNothing) {
    set.AddConstraintURI("#a");
    for (const int index : {-1, 1}) {
        Handle handle{c};
        // The getter that returns the text has no result to carry a code, so it throws code 16
        // where the others return it.
        const int codes[] = {
            set.GetConstraintURI(index, handle).GetCode(), set.ResolveConstraintURI(index, handle).GetCode(),
            set.SetConstraintURI(index, handle).GetCode(), set.SetConstraintURI(index, "#b").GetCode(),
            set.DeleteConstraintURI(index).GetCode(),      thrownCode([&] { set.GetConstraintURI(index); }),
        };
        EXPECT_THAT(codes, testing::Each(16)) << index;
        // A bad index leaves the handle as it was, unlike the single URI above, where failure
        // empties it.
        EXPECT_EQ(handle.GetObject(), c);
    }
    EXPECT_THAT(constraintURIs(), ElementsAre("#a"));
}

TEST_F(References, ABrokenEntryFailsItsNeighboursOnlyInAnExtension) {
    auto* occurrence = new dravo60::Occurrence{document};
    for (const char* uri : {"#a", "#absent"}) {
        set.AddConstraintURI(uri);
        occurrence->AddInstanceURI(uri);
    }
    Handle handle{c};
    // Entry 0 is good by itself, but the constraint set fails with code 5 because of "#absent" in
    // entry 1, and the handle stays on c. The occurrence holds the same two URIs and resolves
    // entry 0 alone.
    EXPECT_EQ(set.ResolveConstraintURI(0, handle).GetCode(), 5);
    EXPECT_EQ(handle.GetObject(), c);
    EXPECT_TRUE(occurrence->ResolveInstanceURI(0, handle).Ok());
    EXPECT_EQ(handle.GetObject(), a);
}

TEST_F(References, AnIdReferenceIsSetByIdOrByObject) {
    auto* list = new FeatureList{document};
    EXPECT_EQ(list->ResolveFirstFeatureRef(), nullptr);
    EXPECT_EQ(list->SetFirstFeatureId("a"), 1);
    EXPECT_EQ(list->ResolveFirstFeatureRef(), a);
    EXPECT_EQ(list->SetFirstFeatureRef(b), 1);
    EXPECT_EQ(list->GetFirstFeatureId(), "b");

    list->SetFirstFeatureId("absent");
    // An id that no object has resolves to null, yet the reference still counts as present.
    // Setting a null object is what removes it, and that reports success.
    EXPECT_EQ(list->ResolveFirstFeatureRef(), nullptr);
    EXPECT_TRUE(list->HasFirstFeatureRef());
    EXPECT_EQ(list->SetFirstFeatureRef(nullptr), 1);
    EXPECT_FALSE(list->HasFirstFeatureRef());
}

TEST_F(References, AListOfIdsIsEditedEntryByEntry) {
    for (const char* id : {"a", "absent", "a"}) EXPECT_EQ(information.AddInformationId(id), 1);
    EXPECT_EQ(information.AddInformationRef(b), 1);
    // An unknown id keeps its place as null, so positions match those of the ids. The same id may
    // occur twice.
    EXPECT_THAT(informationTargets(), ElementsAre(a, nullptr, a, b));
    // This getter appends: the entry that was in the array stays in front.
    Array<String> ids{"earlier"};
    information.GetInformationIds(ids);
    EXPECT_THAT(ids, ElementsAre("earlier", "a", "absent", "a", "b"));

    // Index 1 held "absent", so the list becomes a, c, a, b. Removing by object takes out the
    // first a only.
    EXPECT_EQ(information.SetInformationRef(1, c), 1);
    information.RemoveInformationRef(a);
    EXPECT_THAT(informationTargets(), ElementsAre(c, a, b));
    // Removal by text accepts the URI form "#b" for the id "b". That leaves c and a, and removing
    // index 0 leaves a.
    information.RemoveInformationRef("#b");
    information.RemoveInformationRef(0);
    EXPECT_EQ(information.GetInformationId(0), "a");
    EXPECT_EQ(information.SetInformationId(0, "b"), 1);
    EXPECT_EQ(information.ResolveInformationRef(0), b);

    information.RemoveInformationRefs();
    EXPECT_FALSE(information.HasInformationRefs());
}

TEST_F(References, ABadIndexOrTargetLeavesAListOfIdsAlone) {
    information.AddInformationRef(a);
    for (const int index : {-1, 1}) {
        // For a bad index, reading an id and removing an entry throw code 16, the setters return 0
        // and resolving gives null.
        EXPECT_EQ(thrownCode([&] { information.GetInformationId(index); }), 16);
        EXPECT_EQ(thrownCode([&] { information.RemoveInformationRef(index); }), 16);
        EXPECT_EQ(information.SetInformationId(index, "b"), 0);
        EXPECT_EQ(information.SetInformationRef(index, b), 0);
        EXPECT_EQ(information.ResolveInformationRef(index), nullptr);
    }
    EXPECT_EQ(information.AddInformationRef(nullptr), 0);
    EXPECT_EQ(information.SetInformationRef(0, nullptr), 0);
    // Removing an object or id that is not in the list does nothing.
    information.RemoveInformationRef(b);
    information.RemoveInformationRef("#b");
    EXPECT_THAT(informationTargets(), ElementsAre(a));
}

}  // namespace
