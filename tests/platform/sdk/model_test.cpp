/*
 * Exercises an XML-backed object model through its public calls, checking that values, ids,
 * references, ownership and traversal stay consistent while documents are edited, merged and
 * deleted. Tests usually load a small document, change it through object pointers, then compare
 * the written XML or look the objects up again in a reloaded copy, which shows whether references
 * survive as text and not just as pointers. The helper targetOf turns one reference attribute into
 * the object it leads to, or null. Later tests cover memory use, walks that cross documents, and a
 * configuration tree. Each test gets a fresh fixture, so order matters within a test but not
 * between them.
 */
#include <random>

#include "sdk_fixture.h"
#include "testing/heap.h"

namespace kqtest {
namespace {

using namespace dravo_api;
using namespace dravo60;
using testing::HasSubstr;
using testing::Not;

// Drops the result of ResolveReference, so a failed lookup shows up simply as a null object from
// the untouched Reference. The index picks an entry when the attribute holds a list.
Object* targetOf(const Object& holder, const char* attribute, int index = 0) {
    Reference reference;
    holder.ResolveReference(attribute, index, reference, nullptr);
    return reference.GetHandle().GetObject();
}

using Model = SdkTest;

// Covers three outcomes of a read: a default is supplied, the read fails and leaves the caller's
// variable alone, or the text is parsed.
TEST_F(Model, AnAbsentOrMalformedValueFailsItsRead) {
    const auto document = load(R"(<ProductDef id="def" revision="1,5"/><Occurrence id="occurrence"/>
                                  <PolyLine id="line" points=" 1,2.5  +3e2 "/>)");
    auto* occurrence = find(document, "occurrence");
    int visible = 7;
    // The attribute is absent, yet the read succeeds and overwrites the 7 with the default 1.
    // HasField still reports false, so supplying a default does not store it.
    EXPECT_TRUE(occurrence->GetAttributeValue("visible", visible).Ok());
    EXPECT_EQ(visible, 1);
    EXPECT_FALSE(occurrence->HasField("visible", dravoFieldCategoryAttribute));

    String name = "preset";
    EXPECT_EQ(occurrence->GetAttributeValue("name", name).GetMessage(), "name is not set");
    EXPECT_EQ(name, "preset");
    double revision = 7;
    // A comma is no decimal point, so "1,5" is refused whole. Reading it as 1 and ignoring the
    // rest would change the preset 7.
    EXPECT_EQ(find(document, "def")->GetAttributeValue("revision", revision).GetCode(), 2);
    EXPECT_EQ(revision, 7);
    Array<double> points;
    find(document, "line")->GetAttributeValue("points", points);
    // In a list the comma separates, as does a run of blanks, and outer blanks are ignored: "
    // 1,2.5  +3e2 " gives 1, 2.5 and 300.
    EXPECT_THAT(points, testing::ElementsAre(1, 2.5, 300));

    Array<Reference> references;
    EXPECT_TRUE(occurrence->GetAttributeValue("instanceRefs", references).Ok());
    // Reading an absent list succeeds, but resolving it reports code 2, so callers can't treat the
    // two calls as interchangeable.
    EXPECT_EQ(occurrence->ResolveAttributeValue("instanceRefs", references, nullptr).GetCode(), 2);
}

TEST_F(Model, ARefusedChangeChangesNothing) {
    const auto document = loadGearbox();
    const auto before = xmlOf(*document);
    auto* occurrence = find(document, "hidden");
    ApplicationRef withoutId;
    // The calls run in order while the table is being built, before any code is checked. They
    // share one document, so the single XML comparison at the end catches a partial change made by
    // any of them.
    const std::pair<Result, int> cases[] = {
        {occurrence->SetAttributeValue("visible", "perhaps"), 2},
        {occurrence->SetAttributeValue("colour", "red"), 2},
        {occurrence->SetAttributeValue("id", "shown"), 5},
        {occurrence->SetContent("text"), 2},
        {occurrence->AddAttributeValue("instanceRefs", Reference{Handle{&withoutId}}), 2},
        {find(document, "offset")->SetContent("1 0 x"), 2},
        {find(document, "view")->SetOwner(occurrence), 2},
        {occurrence->SetOwner(find(document, "graph"), "Instance"), 2},
        {document->DeleteElement(occurrence), 2},
        {occurrence->InsertElement(nullptr, "Transform", nullptr), 2},
        {occurrence->InsertElement(find(document, "offset"), "Transform", find(document, "shown")), 2},
        {occurrence->InsertElement(find(document, "offset"), "Occurrence", nullptr), 2},
        {find(document, "view")->InsertElement(occurrence, "Occurrence", occurrence), 2},
    };
    for (const auto& [refusal, code] : cases) EXPECT_EQ(refusal.GetCode(), code) << refusal.GetMessage().GetUTF8();
    EXPECT_EQ(xmlOf(*document), before);
}

TEST_F(Model, ADeletedObjectLeavesNothingDangling) {
    const auto document = loadGearbox();
    auto* spare = new Instance{find(document, "graph")};
    spare->SetPartURI(Handle{find(document, "gear")});
    // Taken before the deletions so that it must notice its object dying as a result of deleting
    // "gear", not of a direct delete.
    const Handle handle{find(document, "gear-body")};

    delete find(document, "gear");
    delete find(document, "input");
    (new ProductRevisionView{find(document, "graph")})->SetId("gear");

    // After the id "gear" has been reused, old references must stay empty. Binding by name again
    // would silently attach "output" and the spare instance to an unrelated object.
    EXPECT_FALSE(handle.IsObject());
    EXPECT_FALSE(document->ResolveId("gear-body"));
    EXPECT_FALSE(spare->HasPartURI());
    EXPECT_FALSE(targetOf(*find(document, "output"), "partRef")) << "it is not bound to the new holder of the id";
    EXPECT_EQ(attributeOf(*find(document, "gearbox"), "instanceRefs"), "output");
    EXPECT_THAT(xmlOf(*document), Not(HasSubstr("partRef")));
    EXPECT_TRUE(reload(*document)->Validate().Ok());

    // Setting the URI as text is a new request, so this time "#gear" does bind to the present
    // holder of the id.
    spare->SetPartURI("#gear");
    EXPECT_EQ(targetOf(*spare, "partRef"), find(document, "gear"));
}

TEST_F(Model, AnInsertedChildTakesItsPlaceAndDeletesNone) {
    const auto document =
        load(R"(<Instance id="holder"><Transform id="a"/><UserData id="u"/><Transform id="b"/></Instance>)");
    auto* holder = find<Instance>(document, "holder");
    auto* first = find(document, "a");
    const auto before = xmlOf(*holder);
    // Detaching keeps the object alive and leaves the caller holding it, so the same pointer can
    // be inserted again below.
    first->SetOwner(nullptr);

    // Inserting before "u" restores the order a, u, b, so the XML must equal the text taken before
    // the detachment.
    EXPECT_TRUE(holder->InsertElement(first, "Transform", find(document, "u")).Ok());
    EXPECT_EQ(xmlOf(*holder), before);
    EXPECT_EQ(document->ResolveId("a"), first);

    auto* newcomer = new Transform;
    // The id is set while the object has no document, so the clash with the existing "b" arises at
    // insertion and is settled by renaming the newcomer.
    newcomer->SetId("b");
    EXPECT_TRUE(holder->InsertElement(newcomer, "Transform", first).Ok());
    // With no element to stand before, the child goes to the end. The order runs from newcomer, a,
    // u, b to newcomer, a, b, u, and nothing is copied or lost.
    EXPECT_TRUE(holder->InsertElement(find(document, "u"), "Attribute", nullptr).Ok());
    EXPECT_EQ(holder->NumberOfElements("Transform"), 3);
    EXPECT_EQ(holder->GetElement("Transform", 0), newcomer);
    EXPECT_NE(newcomer->GetId(), "b") << "an id that the document has is changed";
    const auto again = reload(*document);
    EXPECT_EQ(xmlOf(*find(again, "holder")), xmlOf(*holder));
    Array<Object*> children;
    holder->GetElements(children);
    std::vector<std::string> order;
    for (const auto* child : children) order.emplace_back(child->GetElementName() + " " + child->GetId());
    // The replacement id is generated, so the expected text reads it from the object instead of
    // fixing a value.
    const std::string generated{"Transform " + newcomer->GetId()};
    EXPECT_THAT(order, testing::ElementsAre(generated, "Transform a", "Transform b", "UserData u"));
}

TEST_F(Model, ATargetNeedsNeitherIdNorOwnerYet) {
    const auto document =
        load(R"(<ProductDef><InstanceGraph id="graph"><Instance id="id1"/></InstanceGraph></ProductDef>)");
    auto* instance = new Instance;
    auto* part = new ProductRevisionView;
    instance->SetPartURI(Handle{part});
    instance->SetTransformId("later");
    // The part has neither id nor document, so asking for the URI makes it take "id1". That
    // collides with the instance already in the graph once the part is given an owner.
    EXPECT_EQ(instance->GetPartURI(), "#id1");
    part->SetOwner(find(document, "graph"));
    instance->SetOwner(find(document, "graph"));
    auto* transform = new Transform{find(document, "graph")};
    transform->SetId("later");
    // An explicit id wins over a generated one. The part must move to another id, and the
    // reference to it must follow, which the reloaded copy checks by position.
    EXPECT_TRUE(instance->SetId(part->GetId()).Ok()) << "a generated id gives way";

    const auto again = reload(*document);
    EXPECT_TRUE(result.Ok());
    const auto* graph = find<InstanceGraph>(again, "graph");
    EXPECT_EQ(targetOf(*graph->GetInstance(1), "partRef"), graph->GetPart(0));
    EXPECT_EQ(targetOf(*graph->GetInstance(1), "transformRef"), graph->GetTransform(0));
}

TEST_F(Model, ReferencesFollowIntoAnotherDocumentOrAreLeftOut) {
    const auto source = loadGearbox();
    const auto destination = loadGearbox();
    auto* view = find<ProductView>(source, "view");
    auto* shown = find(source, "shown");
    // Stays in the source while its target moves away, which makes it the check on references that
    // point into the moved tree from outside.
    auto* outsider = new Occurrence{find(source, "def")};
    outsider->AddOccurrenceId("shown");

    // Both documents come from the same content, so their ids coincide. Conflicts are settled
    // before the move, and the outsider must still reach "shown" under whatever id it now has.
    EXPECT_TRUE(view->ResolveIdConflict(destination.get(), true).Ok());
    EXPECT_EQ(targetOf(*outsider, "occurrenceRefs"), shown);
    EXPECT_TRUE(view->SetOwner(find(destination, "def")).Ok());
    // In memory the reference still crosses into the source document. Writing the destination
    // leaves it out, as the reloaded copy shows below.
    EXPECT_EQ(targetOf(*shown, "instanceRefs"), find(source, "input"));

    const auto merged = reload(*destination);
    EXPECT_TRUE(result.Ok()) << "no id stands twice";
    const auto* moved = merged->GetProductDef(0)->GetProductView(1);
    EXPECT_EQ(targetOf(*moved->GetOccurrence(0), "occurrenceRefs", 1), moved->GetOccurrence(2));
    EXPECT_FALSE(moved->GetOccurrence(1)->HasInstanceURIs()) << "its target stayed behind";
    EXPECT_THAT(xmlOf(*source), Not(HasSubstr("occurrenceRefs")));

    // Moving the view back makes the omitted reference writable again, so leaving it out of the
    // XML did not erase it from the object.
    view->SetOwner(find(source, "def"));
    EXPECT_TRUE(reload(*source)->Validate().Ok());
    EXPECT_THAT(xmlOf(*shown), HasSubstr(R"(instanceRefs="#input")"));
}

TEST_F(Model, AReferenceThatLeadsNowhereFindsNoOtherTarget) {
    const auto source = load(R"(<Occurrence id="moved" instanceRefs="#input other.dravo#x" occurrenceRefs="a top b"/>
                                <Instance id="input"/><Instance id="waiting" partRef="#id1"/>)");
    const auto destination = loadGearbox();
    auto* moved = find<Occurrence>(source, "moved");
    delete find(source, "input");
    moved->SetOwner(find(destination, "view"));
    // The list "a top b" becomes "top b", so index 1 now means "b", and replacing that gives "top
    // shown". The untouched "top" stays unbound in its new document and is left out when written.
    moved->RemoveOccurrenceRef(0);
    moved->SetOccurrenceId(1, "shown");
    EXPECT_EQ(attributeOf(*moved, "instanceRefs"), "other.dravo#x");
    EXPECT_FALSE(targetOf(*moved, "occurrenceRefs")) << "editing its neighbours does not bind it";
    EXPECT_THAT(xmlOf(*moved), HasSubstr(R"(occurrenceRefs="shown")"));

    auto* waiting = find<Instance>(source, "waiting");
    auto* other = new Instance{source.get()};
    other->SetTransformRef(new Transform{source.get()});
    // The unresolved "#id1" counts as taken, otherwise the new transform would become its target
    // by accident. The same rule makes the part skip "id3", which was just requested as text, and
    // get "id4".
    EXPECT_EQ(other->GetTransformId(), "id2");
    waiting->SetTransformId("id3");
    other->SetPartURI(Handle{new Part{source.get()}});
    EXPECT_EQ(other->GetPartURI(), "#id4");
}

TEST_F(Model, ATransformIsFollowedThroughRenamesEditsAndDeletion) {
    const auto source = loadGearbox();
    const auto destination = loadGearbox();
    const auto* output = find(source, "output");
    auto* offset = find(source, "offset");
    // Element 3 is the fourth number of the matrix, the one the edit below sets to 0.25. A failed
    // resolution returns -1, which keeps it distinct from the 0 of an identity.
    const auto shift = [&] {
        Transf transform;
        return ResolveTransform(output, transform).Ok() ? transform.elements[3] : -1;
    };
    EXPECT_EQ(shift(), 0.048);

    offset->SetContent("1 0 0 0.25 0 1 0 0 0 0 1 0 0 0 0 1");
    EXPECT_EQ(shift(), 0.25) << "an edit is seen by the next read";
    // Renaming frees "offset" in the source, and a new transform takes it at once. A lookup by the
    // old id would find that one and no longer give 0.25.
    EXPECT_TRUE(offset->ResolveIdConflict(destination.get(), false).Ok());
    EXPECT_NE(offset->GetId(), "offset");
    (new Transform{find(source, "graph")})->SetId("offset");
    EXPECT_EQ(shift(), 0.25) << "the renamed target is followed, not the new holder of its old id";
    EXPECT_TRUE(offset->SetOwner(find(destination, "graph")).Ok());
    EXPECT_EQ(shift(), 0.25) << "into another document";
    delete offset;
    EXPECT_EQ(shift(), 0) << "a deleted target leaves the identity";

    const auto wrong = load(R"(<Instance id="instance" transformRef="part"/><Part id="part"/>)");
    Transf transform;
    // A target of the wrong type is an error with a message, unlike a deleted target, which counts
    // as the identity.
    EXPECT_EQ(ResolveTransform(find(wrong, "instance"), transform).GetMessage(), "transformRef is no Transform");
}

TEST_F(Model, WritingARootMayGiveOutTheFirstIdOfItsTree) {
    ProductRevisionView view;
    // Builds 505 characters, 5 for "first" and 5 for each of the hundred repeats. The list must
    // come out whole, with the name after it, even if ids are handed out during the same write.
    std::string ids = "first";
    for (int i = 0; i < 100; ++i) ids += " next";
    view.SetAttributeValue("instanceRefs", String{ids});
    view.SetName("after the list");
    (new Instance{&view})->SetTransformRef(new Transform{&view});
    EXPECT_THAT(xmlOf(view), HasSubstr(ids + R"(" name="after the list")"));
}

TEST_F(Model, AReferenceIntoAnotherFileMayBeSetBeforeItsHolderHasADocument) {
    const auto parts = load(R"(<Part id="far"/>)", "parts.dravo");
    const auto document = load(R"(<Part id="near"/>)");
    auto* occurrence = new Occurrence;
    // The holder has no document yet, so whether a target is local or in another file can't be
    // settled here. It depends on the owner set afterwards.
    occurrence->AddInstanceURI(Handle{find(parts, "far")});
    occurrence->AddInstanceURI(Handle{find(document, "near")});
    occurrence->SetOwner(document.get());

    delete find(document, "near");
    find<Part>(parts, "far")->SetId("renamed");
    // The quote after "renamed" closes the attribute, so the match also proves that the entry for
    // the deleted "near" is gone. The other file's target is followed to its new id.
    EXPECT_THAT(xmlOf(*occurrence), HasSubstr(R"(instanceRefs=")" + folder.path("parts.dravo#renamed\"")));
}

TEST_F(Model, ListsKeepBlanksAndResolveWhatTheyCan) {
    const auto parts = load(R"(<Instance id="far"/>)", "my parts.dravo");
    const auto document = load(R"(<Occurrence id="occurrence" instanceRefs="#absent #occurrence"/>)");
    // The blank in the file name must not split the entry, so the count after reloading is four:
    // two from the text, this one, and the one added by handle.
    find<Occurrence>(document, "occurrence")->AddInstanceURI("my parts.dravo#far");
    find<Occurrence>(document, "occurrence")->AddInstanceURI(Handle{find(parts, "far")});

    const auto again = reload(*document);
    Array<Reference> references;
    // The absent first entry sets the overall code to 5 but does not stop the later entries from
    // being resolved.
    EXPECT_EQ(find(again, "occurrence")->ResolveAttributeValue("instanceRefs", references, nullptr).GetCode(), 5);
    ASSERT_EQ(references.size(), 4U);
    EXPECT_EQ(references[1].GetHandle().GetObject(), find(again, "occurrence"));
    EXPECT_EQ(references[2].GetString(), "my parts.dravo#far");
    EXPECT_EQ(references[2].GetHandle().GetObject(), find(parts, "far"));
    EXPECT_EQ(references[3].GetHandle().GetObject(), find(parts, "far"));
}

TEST_F(Model, IdsAndIndexesAgreeWithAPlainListThroughRandomEdits) {
    dravo60::Document document;
    auto* graph = document.AddProductDef()->AddInstanceGraph();
    std::vector<Instance*> expected;
    // Default seeding gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random;
    for (int step = 0; step < 6000; ++step) {
        const int index = expected.empty() ? -1 : static_cast<int>(random() % expected.size());
        // About three steps in five add and one in five deletes, so the list grows to roughly 2400
        // instances. An empty list gives index -1 and always adds.
        if (index < 0 || random() % 5 < 3) {
            // Puts transforms among the instances, so an instance's index differs from its
            // position among the graph's children.
            graph->AddTransform();
            expected.push_back(graph->AddInstance());
            expected.back()->SetId("i" + std::to_string(step));
            continue;
        }
        ASSERT_EQ(graph->NumberOfInstances(), std::ssize(expected));
        ASSERT_EQ(graph->GetInstance(index), expected[index]);
        if (random() % 2) continue;
        // Copied before the deletion, because the object can't be asked for its id afterwards.
        const auto id = expected[index]->GetId();
        graph->DeleteInstance(index);
        expected.erase(expected.begin() + index);
        ASSERT_FALSE(document.ResolveId(id));
    }
    for (auto* instance : expected) ASSERT_EQ(document.ResolveId(instance->GetId()), instance);
}

TEST_F(Model, ADeletedDocumentGivesItsMemoryBack) {
    // The pool keeps its last slab of chunks for the next object.
    constexpr std::size_t slab = 2 * 1024 * 1024;
    const auto before = heapBytesInUse();
    {
        dravo60::Document document;
        for (int i = 0; i < 100'000; ++i) {
            auto* definition = document.AddProductDef();
            definition->SetName("one of very many");
            definition->SetAttributeValue("id", "definition" + std::to_string(i));
        }
        EXPECT_NE(document.ResolveId("definition99999"), nullptr);
        // Proves that the measurement sees the objects, at least 80 bytes for each definition.
        // Without it the final check could pass on a counter that never moves.
        EXPECT_GT(heapBytesInUse(), before + 8'000'000);
    }
    // The allowance is 2,097,152 plus 400,000 bytes, far below the growth of 8,000,000 required
    // above, so a document that kept its objects would fail.
    EXPECT_LT(heapBytesInUse(), before + slab + 400'000);
}

TEST_F(Model, AWalkObeysItsVisitorAndEntersEachDocumentOnce) {
    struct Visitor : TraverseContext {
        dravoTraverseResult Visit(Object* object) override {
            const auto id = object->GetId();
            seen += id + " ";
            // Removes a sibling that the walk has yet to reach. In the second pass it is already
            // gone, the lookup gives null, and deleting null does nothing.
            if (id == "deletes") delete object->ResolveId("doomed");
            return id == "skips"   ? dravoTraverseSkipChildren
                   : id == "stops" ? dravoTraverseStop
                                   : dravoTraverseContinue;
        }
        String seen;
    };
    const auto other = load(R"(<Instance id="far" partRef="document.dravo"/>)", "other.dravo");
    const auto document = load(R"(<Instance id="deletes" partRef="other.dravo#far"/><Instance id="doomed"/>
        <Instance id="skips" partRef="other.dravo"><UserData id="below"/></Instance><Part id="stops"/><Part id="last"/>)");
    // A visited object without an id adds just a blank, hence the double blank where the other
    // document is entered. The reference back from "far" and the second one from "skips" add
    // nothing, since those documents were already entered.
    for (const auto& [follow, expected] :
         {std::pair{true, " deletes  far skips stops "}, {false, " deletes skips stops "}}) {
        Visitor visitor;
        visitor.SetFollowURI(follow);
        document->Traverse(&visitor);
        EXPECT_STREQ(visitor.seen, expected);
    }
}

TEST_F(Model, AWalkEntersADocumentThatLiesWhereADeletedOneLay) {
    struct Visitor : TraverseContext {
        dravoTraverseResult Visit(Object* object) override {
            const auto id = object->GetId();
            seen += id + " ";
            // Destroys the document being visited, along with the object passed in, so the walk
            // must not touch either after Visit returns.
            if (id == "one") delete object->GetDocumentBaseRoot();
            return dravoTraverseContinue;
        }
        String seen;
    };
    for (const char* name : {"one", "two"}) {
        // The files are written but not loaded, so their documents come into being during the
        // walk. The second may then get the address of the deleted first, and remembering visited
        // documents by bare address would skip it.
        folder.write(std::string{name} + ".dravo",
                     documentText(std::string{"<ProductRevisionView id='"} + name + "'/>"));
    }
    const auto document =
        load("<Instance id='first' partRef='one.dravo#one'/><Instance id='second' partRef='two.dravo#two'/>");
    Visitor visitor;
    document->Traverse(&visitor);
    EXPECT_STREQ(visitor.seen, " first  one second  two ");
}

TEST_F(Model, AConfigurationIsATreeOfKeys) {
    Configuration configuration;
    // Empty path parts are dropped, so this is the same as "adapters/QN/units". The next call
    // gives the inner key "QN" a value of its own without losing what lies below it.
    configuration.Set("/adapters//QN/units", "mm");
    configuration.Set("adapters/QN", "on");
    EXPECT_EQ(configuration.Get("adapters")->GetValue("QN/units"), "mm");
    // A path of slashes alone names no key and is refused. Keys are case-sensitive, so "qn" does
    // not find "QN".
    EXPECT_FALSE(configuration.Set("//", "nothing"));
    EXPECT_FALSE(configuration.Get("adapters/qn"));
    {
        // The configuration is active for as long as this object lives, so the closing brace is
        // what ends it.
        const ConfigurationRef active{&configuration};
        EXPECT_EQ(ConfigurationRef::GetActiveConfiguration(), &configuration);
    }
    EXPECT_NE(ConfigurationRef::GetActiveConfiguration(), &configuration);
}

}  // namespace
}  // namespace kqtest
