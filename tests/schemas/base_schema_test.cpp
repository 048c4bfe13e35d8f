/*
 * Exercises a few dravo60 classes whose answers depend on which fields are set. Documents are
 * loaded from short texts and their objects found by id, while bounds and one representation are
 * made in place. Each test changes a field and asks again, so that both sides of a rule are seen.
 */
#include "schemas/schema_test.h"

namespace {

using dravo_api::Array;
using dravo_api::Handle;
using BaseSchema = kqtest::SchemaTest;

TEST_F(BaseSchema, AViewIsAnAssemblyByItsTypeOrElseByItsInstances) {
    // The type decides when it is there, so a Solid with instances is no assembly. Instances count
    // only without a type.
    const std::pair<std::string, bool> cases[] = {
        {R"(type="Assembly")", true},
        {R"(type="Solid" instanceRefs="i")", false},
        {R"(instanceRefs="i")", true},
        {"", false},
    };
    for (const auto& [attributes, isAssembly] : cases) {
        load(R"(<Instance id="i"/><ProductRevisionView id="view" )" + attributes + "/>");
        EXPECT_EQ(byId<dravo60::ProductRevisionView>("view")->IsAssembly(), isAssembly) << attributes;
    }
}

TEST_F(BaseSchema, ABoundGivesItsBoxOnlyWhenItIsWhole) {
    dravo60::Bound bound;
    dravo_api::BoxBound box;
    EXPECT_TRUE(bound.SetBound({{1, 2, 3}, {0.5, 0.5, 1}}).Ok());
    EXPECT_EQ(bound.GetBound(box), 1);
    // The high corner is centre plus half width: 1 + 0.5, 2 + 0.5 and 3 + 1.
    EXPECT_EQ(box.GetHigh(), (dravo_api::Vector{1.5, 2.5, 4}));
    bound.UnsetHalfWidths();
    EXPECT_EQ(bound.GetBound(box), 0);
}

TEST_F(BaseSchema, ARepresentationLoadsItsLocationOnlyWhileLoadingIsOn) {
    load(R"(<Feature id="shape"/><Representation id="rep" location="#shape" load="false"/>)");
    auto* representation = byId<dravo60::Representation>("rep");
    Array<Handle> handles;
    EXPECT_TRUE(representation->ResolveExternalRef(handles).Ok());
    EXPECT_TRUE(handles.empty());

    representation->SetExternalRefLoad(1);
    EXPECT_TRUE(representation->ResolveExternalRef(handles).Ok());
    EXPECT_THAT(handles, testing::ElementsAre(Handle{byId("shape")}));
    EXPECT_EQ(representation->NumberOfHandles(), 1);
    EXPECT_EQ(representation->GetHandle(0), handles.at(0));
    // An index past the end gives an empty handle and does not throw.
    EXPECT_EQ(representation->GetHandle(1), Handle{});
}

TEST_F(BaseSchema, TurningOnLoadingThatIsOnLeavesTheDocumentAlone) {
    dravo60::CompoundRep representation;
    representation.SetExternalRefLoad(2);
    EXPECT_FALSE(representation.HasField("load", dravo_api::dravoFieldCategoryAttribute));
}

}  // namespace
