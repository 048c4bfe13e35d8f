/*
 * Loads small documents and checks three readings of geometry from their objects: a transform as
 * numbers or as a placement, the bounding box of an entity, and its mass properties. Each test
 * hands the call an output that already holds a marker value, because the calls differ in what
 * they do to it on failure: some leave it alone, some fill in a default. A changed failure path
 * therefore shows up in the output as well as in the return value.
 */
#include <array>

#include "objects/object_fixture.h"

namespace {

using namespace kqtest;
using KQR::Math::TransformMatrix;
using ObjectGeometry = ModuleTest;

TEST_F(ObjectGeometry, ATransformIsReadAsWrittenOrAsAPlacement) {
    load(R"(<Transform id="move">0 -2 0 5 2 0 0 6 0 0 2 7 0 0 0 1</Transform>)");
    TransformMatrix matrix;
    ASSERT_TRUE(DRAVO_object_ask_transform(byId("move"), matrix.rows));
    EXPECT_EQ(matrix, (TransformMatrix{{{0, -2, 0, 5}, {2, 0, 0, 6}, {0, 0, 2, 7}, {0, 0, 0, 1}}}));

    double scale = 0;
    // The upper three columns have length 2, so that factor is returned separately and divided
    // out: -2 becomes -1, while the translation 5, 6, 7 stays unscaled.
    EXPECT_EQ(DRAVO_object_get_transform(byId("move"), false, &matrix, &scale), MTX_foreign_scaled);
    EXPECT_EQ(matrix, (TransformMatrix{{{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}, {0, 0, 0, 1}}}));
    EXPECT_EQ(scale, 2);
}

TEST_F(ObjectGeometry, WithoutAMatrixThePlacementIsTheIdentityWithStatusFour) {
    load(R"(<Transform id="empty"/><Transform id="short">1 0 0</Transform><Circle id="other"/>)");
    for (Object* object : {byId("empty"), byId("short"), byId("other"), static_cast<Object*>(nullptr)}) {
        // The 9 is a marker. The ask call must leave it standing on failure, whereas the get call
        // must overwrite the whole matrix with the identity.
        TransformMatrix matrix{{{9}}};
        EXPECT_FALSE(DRAVO_object_ask_transform(object, matrix.rows));
        EXPECT_EQ(matrix.rows[0][0], 9);
        EXPECT_EQ(DRAVO_object_get_transform(object, false, &matrix, nullptr), 4);
        EXPECT_EQ(matrix, TransformMatrix{});
    }
}

TEST_F(ObjectGeometry, TheBoxIsTheFirstBoundOfAnEntity) {
    load(R"(<Part id="boxed"><Bound centre="1 2 3" halfWidths="1 1 4"/><Bound centre="0 0 0" halfWidths="9 9 9"/></Part>
            <Part id="bare"/><Part id="broken"><Bound centre="1 2 3"/></Part><Circle id="other"/>)");
    using Box = std::array<double, 12>;
    Box untouched;
    untouched.fill(7);
    // The twelve numbers are lowest corner, highest corner, centre and half widths. For centre 1 2
    // 3 and half widths 1 1 4 the corners are 0 1 -1 and 2 3 7. A part without a usable bound gets
    // zeros, but a circle leaves the output untouched.
    const std::pair<const char*, Box> cases[] = {
        {"boxed", {0, 1, -1, 2, 3, 7, 1, 2, 3, 1, 1, 4}}, {"bare", {}}, {"broken", {}}, {"other", untouched}};
    for (const auto& [id, expected] : cases) {
        Box box = untouched;
        EXPECT_EQ(DRAVO_object_ask_bounding_box(byId(id), &box[0], &box[3], &box[6], &box[9]), id == cases[0].first);
        EXPECT_EQ(box, expected) << id;
    }
}

TEST_F(ObjectGeometry, MassPropertiesReplaceTheRecordAndOnlyReadableOnesAreSet) {
    load(R"(<Part id="full"><MassProperties units="grams,millimetres">
              <Length>1</Length><Area>2</Area><Volume>3</Volume><Density>4</Density><Mass error="0.5">5</Mass>
              <CentreOfMass error="0.25">6 7 8</CentreOfMass>
              <MomentsOfInertia>9 10</MomentsOfInertia><ProductsOfInertia>11</ProductsOfInertia>
            </MassProperties></Part>
            <Part id="faulty"><MassProperties>
              <Volume/><Mass>heavy</Mass>
              <CentreOfMass>1 2 3 4</CentreOfMass><MomentsOfInertia/><ProductsOfInertia>1 x</ProductsOfInertia>
            </MassProperties></Part>
            <Part id="bare"/>)");
    using testing::FieldsAre;
    // The reserved pointer belongs to the caller and must survive both successful reads.
    DRAVO_mass_properties_s record{.reserved = this};
    ASSERT_TRUE(DRAVO_object_ask_mass_properties(byId("full"), &record));
    // The failed read must leave the values of the full part in the record, which the next check
    // relies on.
    EXPECT_FALSE(DRAVO_object_ask_mass_properties(byId("bare"), &record));
    EXPECT_THAT(record,
                FieldsAre(this, KQR::UString{"grams,millimetres"}, FieldsAre(1, 0, true), FieldsAre(2, 0, true),
                          FieldsAre(3, 0, true), FieldsAre(4, 0, true), FieldsAre(5, 0.5, true),
                          FieldsAre(ElementsAre(6, 7, 8), 0.25, true), FieldsAre(ElementsAre(9, 10, 0), 0, true),
                          FieldsAre(ElementsAre(11, 0, 0), 0, true)));

    // Nothing of the full part may remain here. Too few numbers are padded with zeros, as 9 10
    // gave 9 10 0 above, but four numbers or a word make the property unset.
    ASSERT_TRUE(DRAVO_object_ask_mass_properties(byId("faulty"), &record));
    const auto noScalar = FieldsAre(0, 0, false);
    const auto noVector = FieldsAre(ElementsAre(0, 0, 0), 0, false);
    EXPECT_THAT(record, FieldsAre(this, KQR::UString{"kilograms,metres"}, noScalar, noScalar, noScalar, noScalar,
                                  noScalar, noVector, noVector, noVector));
}

}  // namespace
