/*
 * Checks the accessors for child elements, both for fields that hold one child and for fields that
 * repeat. The static assertions pin down method names at compile time; the tests then add,
 * replace, read and delete children on objects made in place, with no file involved. Children are
 * compared by pointer, so a test notices a copy or a swapped order, not just a wrong count.
 */
#include <memory>
#include <type_traits>

#include "schemas/schema_test.h"

namespace {

using namespace dravo_kzw_mig60;
using dravo_api::Array;
using kqtest::thrownCode;
using testing::ElementsAre;
using Children = kqtest::SchemaTest;

// Names that the rules for stems and plurals make irregular.
static_assert(requires(MigConstraint constraint, MigSectionView view, LinkedEntityGroup links, Motion motion,
                       EntityFidelityTable table, dravo60::Interferences results, Array<SamplePoint*> points) {
    constraint.GetHelpPoints(points);
    constraint.NumberOfHelpGeometries();
    view.DeleteCutGeometries();
    view.NumberOfViewGeometryUpURIs();
    links.NumberOfLinkedEntities();
    table.NumberOfEntityFidelities();
    motion.GetNumberOfFrames() + motion.NumberOfMotionFrames();
    results.GetInterferenceUnits(0)->GetUnit1URI();
    results.DeleteInterferenceUnits();
});
// Nothing in a requires expression runs, so the chained calls need no real children. Outside a
// template, a call that does not compile stops the build.
static_assert(requires(ModelFeature feature, Array<MigConstraint*> constraints, MigDisplayConfiguration display,
                       MigAlternateAnn3DInstance instance, dravo_mig_options60::OptionValue option) {
    feature.GetMigConstraints()->GetMigConstraints(constraints);
    display.GetOptions()->GetAxisA3DClipPoint(std::declval<dravo_api::Vector&>());
    instance.GetAlternativeOfURI();
    option.GetHelpIdURI();
    option.GetDefault();
});

TEST_F(Children, ASingleFieldHoldsOneChild) {
    dravo_markup60::TextMarkup markup;
    EXPECT_EQ(markup.GetAnchorObject(), nullptr);
    const auto* first = markup.AddAnchorObject();
    ASSERT_NE(first, nullptr);
    // A full field refuses a further child with null, and setting null gives code 2. Neither
    // touches the first child.
    EXPECT_EQ(markup.AddAnchorObject(), nullptr);
    EXPECT_EQ(markup.SetAnchorObject(nullptr).GetCode(), 2);
    EXPECT_EQ(markup.GetAnchorObject(), first);

    auto* second = new dravo_markup60::EntityRefContext;
    // Setting a child replaces the one that is there, whereas adding needs an empty field.
    EXPECT_TRUE(markup.SetAnchorObject(second).Ok());
    EXPECT_EQ(markup.GetAnchorObject(), second);

    markup.DeleteAnchorObject();
    EXPECT_EQ(markup.GetAnchorObject(), nullptr);
    EXPECT_NE(markup.AddAnchorObject(), nullptr);
}

TEST_F(Children, ARepeatedFieldKeepsItsOrderApartFromOtherFields) {
    MigConstraint constraint;
    SamplePoint* first = constraint.AddHelpPoint();
    const HelpGeometry* other = constraint.AddHelpGeometry();
    auto* second = new SamplePoint;
    EXPECT_TRUE(constraint.AddHelpPoint(second).Ok());
    // Passing the owner to the constructor appends the child as well, so this one lands between
    // second and fourth.
    auto* third = new SamplePoint{&constraint};
    SamplePoint* fourth = constraint.AddHelpPoint();

    // The array starts with a stale entry to show that the getter replaces what it finds and does
    // not append.
    Array<SamplePoint*> points{nullptr};
    constraint.GetHelpPoints(points);
    EXPECT_THAT(points, ElementsAre(first, second, third, fourth));

    // Index 1 is the second point. The pointer form then removes the first, which leaves third and
    // fourth.
    constraint.DeleteHelpPoint(1);
    constraint.DeleteHelpPoint(first);
    constraint.GetHelpPoints(points);
    EXPECT_THAT(points, ElementsAre(third, fourth));

    constraint.DeleteHelpPoints();
    EXPECT_EQ(constraint.NumberOfHelpPoints(), 0);
    EXPECT_EQ(constraint.GetHelpGeometry(0), other);
}

TEST_F(Children, ABadIndexOrChildChangesNothing) {
    Motion motion;
    motion.AddMotionFrame();
    // With one frame, -1 and 1 are the nearest indices outside the range. Reading there gives
    // null, but deleting throws code 16.
    for (const int index : {-1, 1}) {
        EXPECT_EQ(motion.GetMotionFrame(index), nullptr);
        EXPECT_EQ(thrownCode([&] { motion.DeleteMotionFrame(index); }), 16);
    }
    // Deleting a frame that is not a child, or null, is silently ignored, while adding null
    // reports code 2.
    FrameMotion stranger;
    motion.DeleteMotionFrame(&stranger);
    motion.DeleteMotionFrame(nullptr);
    EXPECT_EQ(motion.AddMotionFrame(nullptr).GetCode(), 2);
    EXPECT_EQ(motion.NumberOfMotionFrames(), 1);
}

}  // namespace
