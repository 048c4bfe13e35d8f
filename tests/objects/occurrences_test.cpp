/*
 * Checks how occurrences are made for a list of instances placed under a root instance. The result
 * keeps the order and length of the input, with null where an entry is no instance, and the
 * product gains a view with one top occurrence for the root and the others below it.
 */
#include "objects/object_fixture.h"

namespace {

using namespace kqtest;

class Occurrences : public ModuleTest {
protected:
    dravo60::Document* document = load(R"(
        <ProductDef id="def"><InstanceGraph id="graph">
          <Instance id="root"/><Instance id="left"/><Instance id="right"/>
        </InstanceGraph></ProductDef>)");
};

TEST_F(Occurrences, EachInstanceGetsOneBelowTheRoot) {
    Object* const instances[] = {byId("left"), nullptr, byId("graph"), byId("right")};
    dravo60::Occurrence** made = DRAVO_object_create_occs_from_instances(byId("root"), instances, 4, byId("def"));
    EXPECT_EQ(attributeText(made[0], "instanceRefs"), "#root #left");
    EXPECT_EQ(made[1], nullptr);
    EXPECT_EQ(made[2], nullptr);
    EXPECT_EQ(attributeText(made[3], "instanceRefs"), "#root #right");
    // The null entry and the graph each leave one assertion without ending the run.
    EXPECT_EQ(log.assertions(), LogCapture::Texts(2, failedCheck("pInst != nullptr")));

    dravo60::ProductView* view = byId<dravo60::ProductDef>("def")->GetProductView(0);
    auto* top = dravo_api::Cast<dravo60::Occurrence>(view->ResolvePrimaryOccurrenceRef());
    EXPECT_EQ(attributeText(top, "instanceRefs"), "#root");
    dravo_api::Array<dravo60::IdObject*> children;
    top->ResolveOccurrenceRefs(children);
    // The view holds three occurrences: the top one for the root and the two for left and right.
    EXPECT_THAT(children, ElementsAre(made[0], made[3]));
    EXPECT_EQ(view->NumberOfOccurrences(), 3);
    SM_free(made);
}

TEST_F(Occurrences, OnlyAWrongRootOrProductGivesNull) {
    const std::string before = xmlOf(document);
    EXPECT_EQ(DRAVO_object_create_occs_from_instances(byId("graph"), nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(DRAVO_object_create_occs_from_instances(byId("root"), nullptr, 0, byId("graph")), nullptr);
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("pRootInst != nullptr"), failedCheck("pProdDef != nullptr")));
    EXPECT_EQ(xmlOf(document), before);

    // With a valid root and product an empty list is no error, so the array is not null and must
    // still be freed.
    dravo60::Occurrence** none = DRAVO_object_create_occs_from_instances(byId("root"), nullptr, 0, byId("def"));
    EXPECT_NE(none, nullptr);
    SM_free(none);
}

}  // namespace
