/*
 * Checks the host's part model: change counts, handles, file URIs, component occurrences and undo.
 * Each test starts from an emptied model, builds small parts in it and follows tags from one
 * function to another. The undo test also reaches into the kernel, to see which bodies remain.
 */
#include "kqhost/model.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "kqhost/error.h"
#include "kqhost/kernel.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "kqhost/undo.h"

namespace {

using namespace KQR::Model;
using testing::ElementsAre;

class HostModel : public testing::Test {
protected:
    HostModel() { reset(); }
};

// What a caller remembers of a part by its tag and change count must not hold for another part of that tag.
TEST_F(HostModel, APartOfAnEarlierPartsTagNeverAnswersItsChangeCount) {
    const tag_t first = createPart("/a.prt");
    addFeature(first, "hole");
    const std::uint64_t earlier = PART_ask_change_count(first);
    reset();
    const tag_t second = createPart("/a.prt");
    addFeature(second, "hole");
    // The comparison only means something if the tag really is reused. The count must therefore
    // run on across a reset: if the first part ended at 2, the second has to show at least 3 after
    // the same steps.
    ASSERT_EQ(second, first);
    EXPECT_GT(PART_ask_change_count(second), earlier);
}

TEST_F(HostModel, AHandleNamesOnlyItsOwnObject) {
    // The bar in the path must survive being put into a handle and taken apart again.
    const tag_t feature = addFeature(createPart("/parts/a|b.prt"), "hole");
    const TAG_handle_parts_t parts = TAG_decompose_handle(TAG_ask_handle_of_tag(feature));
    EXPECT_EQ(TAG_ask_tag_of_handle_tol(TAG_compose_handle(parts)), feature);

    // Each entry changes or drops something in the good handle. Such handles resolve to NULL_TAG
    // without raising, whereas asking for the handle of an unused tag raises an error.
    const TAG_handle_parts_t others[] = {{parts.dataManager, parts.fileText, 0},
                                         {parts.dataManager, parts.fileText, 1},
                                         {parts.dataManager, parts.fileText, parts.subFileId + 1},
                                         {parts.dataManager, "/parts/other.prt C", parts.subFileId},
                                         {TAG_dm_none, parts.fileText, parts.subFileId},
                                         {}};
    for (const auto& other : others) EXPECT_EQ(TAG_ask_tag_of_handle_tol(TAG_compose_handle(other)), NULL_TAG);
    EXPECT_THROW(TAG_ask_handle_of_tag(feature + 1), KQR::Error::Exception);
}

TEST_F(HostModel, APartUriLeadsBackToItsFile) {
    const std::string uri = PART_ask_uri_for_filename("/parts/50% #1.prt");
    EXPECT_EQ(uri, "file:///parts/50%25%20%231.prt");
    EXPECT_EQ(PART_ask_ext_uri_data(uri), "/parts/50% #1.prt");
    // A path without a leading slash gets no file scheme, and its colon is escaped. The second
    // argument is appended as it stands, with its space and # unescaped.
    EXPECT_EQ(PART_ask_uri_for_filename("a:b.prt", "#x y"), "a%3Ab.prt#x y");
}

TEST_F(HostModel, AComponentBringsItsOwnComponentsAlong) {
    const tag_t pin = createPart("/pin.prt");
    const tag_t hinge = createPart("/hinge.prt");
    const tag_t door = createPart("/door.prt");
    const tag_t pinInHinge = addComponent(hinge, pin).partOccurrence;

    // The hinge already holds its pin when it goes into the door. The door then gets an occurrence
    // of the pin of its own, distinct from the one in the hinge and belonging to the door, though
    // both lead back to the same prototype.
    const std::vector<tag_t> inDoor = childrenOf(addComponent(door, hinge).partOccurrence);
    ASSERT_THAT(inDoor, ElementsAre(testing::Ne(pinInHinge)));
    EXPECT_EQ(OCC_ask_prototype_of_occ(inDoor[0]), pin);
    EXPECT_EQ(PART_ask_part_of_object(inDoor[0]), door);
}

TEST_F(HostModel, UndoTakesBackWhatFollowsItsMarkNewestFirst) {
    struct Recorder : KQR::Undo::Handler {
        Recorder(std::vector<int>& list, int number) : calls{list}, id{number} {}
        void OnUndo() override { calls.push_back(id); }
        std::vector<int>& calls;
        int id;
    };
    std::vector<int> calls;
    // Registered before the mark, so undoing must not call it: 0 is absent from the expected
    // calls.
    KQR::Undo::Handler::Register(std::make_unique<Recorder>(calls, 0));
    const int earlier = receiveParts("T\nbody a\nend")[0];

    const UndoMark mark = setUndoMark();
    for (const int id : {1, 2}) KQR::Undo::Handler::Register(std::make_unique<Recorder>(calls, id));
    const int owned = receiveParts("T\nbody owned\nbody loose\nend")[0];
    // Attaching the body to a part takes it out of reach of the undo. Of the two bodies received
    // after the mark, only the loose one disappears, and the one received before the mark stays as
    // well.
    addSolid(createPart("/a.prt"), owned);
    undoTo(mark);

    EXPECT_THAT(calls, ElementsAre(2, 1));
    EXPECT_THAT(kernelEntities(kernel::bodyClass), ElementsAre(earlier, owned));
}

}  // namespace
