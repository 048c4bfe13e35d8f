/*
 * Writes small transmit streams to a file, loads them as documents and checks both the tree that
 * results and what stays behind in the kernel. The templates collect and all find the objects of a
 * class in the tree, representationsOf follows the location of each representation, and
 * bodyNamesOf asks the representation for its bodies directly. The streams label a body or
 * assembly with a word that instances refer to, and `name=` gives the visible name. Failing
 * imports are judged by the error raised and by the kernel being empty afterwards.
 */
#include "adapters/adapter_fixture.h"
#include "dravo60/dravo60.h"
#include "kqdravo/representation.h"

namespace {

using namespace dravo60;
using namespace kqtest;
using dravo_api::Array;
using dravo_api::Handle;
using dravo_api::Object;
using dravo_api::Vector;
using testing::ElementsAre;
using testing::IsEmpty;

std::string text(const dravo_api::String& string) { return std::string{string.View()}; }

/// The objects of class T below `root`, in document order.
template <class T>
void collect(const Object* root, std::vector<T*>& found) {
    Array<Object*> children;
    root->GetElements(children);
    for (Object* child : children) {
        if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
        // The search goes on below a match too, since objects of the same class may be nested, and
        // a parent is stored before its children.
        collect(child, found);
    }
}

template <class T>
std::vector<T*> all(const Object* root) {
    std::vector<T*> found;
    collect(root, found);
    return found;
}

Texts bodyNamesOf(Representation* representation) {
    const KQR::Dravo::ZJBodyInput input;
    KQR::Dravo::ZJBodyOutput output;
    DRAVO_representation_zj_ask_bodies(representation, &input, &output);
    return kernelNames(output.bodies);
}

class Import : public AdapterTest {
protected:
    Import() { configuration.Set("format", "ZJ"); }

    // The file has the same name in each import, so a second one in a test overwrites the first,
    // and the product is called `shop` after it.
    Document* import(const std::string& stream) { return loadFile(folder.write("shop.z_t", stream), &configuration); }

    /// For each representation its name, its number of handles, and the body that its location leads to.
    Texts representationsOf(const Document* document) {
        Texts lines;
        for (const Representation* each : all<Representation>(document)) {
            // Gives a line such as `Pins-ZJ 2 Pins`. If the location leads nowhere, at(0) throws
            // and the test fails instead of reporting a wrong line.
            lines.push_back(text(each->GetName()) + " " + std::to_string(each->NumberOfHandles()) + " " +
                            resolve(text(each->GetExternalRefURI())).names().at(0));
        }
        return lines;
    }

    dravo_api::Configuration configuration;
};

TEST_F(Import, EachLooseBodyBecomesAPartWithAResolvedRepresentation) {
    Document* document = import(looseBodies);
    EXPECT_EQ(KQR::Model::receiveCount(), 1u);
    EXPECT_EQ(text(document->GetAuthor()), "KQR ZJ Adapter");
    EXPECT_EQ(text(all<ProductDef>(document).at(0)->GetName()), "shop");
    // Bodies are indexed from 0, so the fourth representation points to index 3.
    EXPECT_EQ(text(all<Representation>(document).at(3)->GetExternalRefURI()),
              folder.path("shop.z_t") + "#DRAVO(ZJ-doc/body[@index='3'])");
    EXPECT_THAT(representationsOf(document),
                ElementsAre("Plate-ZJ 1 Plate", "Foil-ZJ 1 Foil", "Pins-ZJ 1 Pins", "Pins-ZJ 1 Pins"));
    EXPECT_EQ(all<Bound>(document).size(), 1u);
    EXPECT_FALSE(KI__set_ignore_mild_errors(false));
}

TEST_F(Import, AnUnnamedPartIsNamedAfterItsType) {
    // The letters are labels within the stream, not names. With no `name=` the type stands in, and
    // a body with no `type=` counts as solid.
    Document* document = import(
        "T\nbody a\nbody b type=sheet\nbody c type=minimal\nbody d type=wire\nbody e type=general\nassembly f\nend");
    Texts names;
    for (const auto* view : all<ProductRevisionView>(document)) {
        names.push_back(text(view->GetName()));
        EXPECT_EQ(text(view->GetType().ToString()), names.back());
    }
    EXPECT_THAT(names, ElementsAre("Solid", "Sheet", "Minimal", "Wire", "General", "Assembly"));
}

TEST_F(Import, AnAssemblyBecomesAGraphWithOneViewForEachPart) {
    Document* document = import(cartAssembly);
    EXPECT_THAT(liveKernelNames(kernel::assemblyClass), IsEmpty());
    EXPECT_THAT(liveKernelNames(), ElementsAre("Frame", "Wheel"));

    // Joins the names of the objects that an attribute refers to, each after a space. The cast is
    // to a reference, so an object without a name throws std::bad_cast rather than being passed
    // over.
    const auto namesBehind = [](const Object* object, const char* attribute) {
        Array<Handle> handles;
        object->ResolveAttribute(attribute, handles);
        std::string names;
        for (const Handle& each : handles) names += " " + text(dynamic_cast<AttribOwner&>(*each.GetObject()).GetName());
        return names;
    };
    Texts lines{"root:" + namesBehind(all<InstanceGraph>(document).at(0), "rootRefs")};
    for (const auto* view : all<ProductRevisionView>(document)) {
        lines.push_back(text(view->GetName()) + ":" + namesBehind(view, "instanceRefs"));
    }
    for (const auto* instance : all<Instance>(document)) {
        lines.push_back(text(instance->GetName()) + " is" + namesBehind(instance, "partRef"));
    }
    // Shared parts are listed once: Rear and Front both refer to the single Axle, Left and Right
    // to the single Wheel. An instance without a name is called `instance`.
    EXPECT_THAT(lines, ElementsAre("root: Cart", "Cart: instance Rear Front", "Frame:", "Axle: Left Right",
                                   "Wheel:", "instance is Frame", "Rear is Axle", "Left is Wheel", "Right is Wheel",
                                   "Front is Axle"));

    dravo_api::Transf placement;
    dravo_api::ResolveTransform(all<Instance>(document).back(), placement);
    // The matrix is stored by rows, so element 3 is the shift along x, here that of Front, the
    // last instance.
    EXPECT_EQ(placement.elements[3], 4);
    dravo_api::BoxBound box;
    all<Bound>(document).at(0)->GetBound(box);
    EXPECT_EQ(box.GetLow(), (Vector{-1, 0, -1}));
    EXPECT_EQ(box.GetHigh(), (Vector{5, 2, 1}));
}

TEST_F(Import, AssembliesMayShareASubAssemblyAndABodyOfSeveralPieces) {
    Document* document = import(R"(T
        body pins name=Pins box=0,0,0,1,1,1
          piece box=5,0,0,6,1,1
        assembly shared
          instance pins
        assembly first
          instance shared
        assembly second
          instance shared
        end)");
    EXPECT_EQ(all<InstanceGraph>(document).size(), 2u);
    EXPECT_THAT(liveKernelNames(kernel::assemblyClass), IsEmpty());
    // The two pieces share one representation with two handles, and the boxes 0 to 1 and 5 to 6
    // along x join into one that ends at 6.
    EXPECT_THAT(representationsOf(document), ElementsAre("Pins-ZJ 2 Pins"));
    for (const Bound* bound : all<Bound>(document)) {
        dravo_api::BoxBound box;
        bound->GetBound(box);
        EXPECT_EQ(box.GetHigh(), (Vector{6, 1, 1}));
    }
}

TEST_F(Import, ATransformGetsTheTypeOfItsMatrix) {
    // The identity counts as a scale, and so does a matrix that differs from it just in its last
    // element. A pure shift is `translate` and a pure rotation `general3`. Mixing a shift with a
    // rotation or a scale, or putting a value in the bottom row before the last element, gives
    // `general`.
    const std::pair<const char*, const char*> cases[] = {
        {"1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "scale"},     {"1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,2", "scale"},
        {"1,0,0,0,0,1,0,0,0,0,1,5,0,0,0,1", "translate"}, {"0,-1,0,0,1,0,0,0,0,0,1,0,0,0,0,1", "general3"},
        {"0,-1,0,5,1,0,0,0,0,0,1,0,0,0,0,1", "general"},  {"1,0,0,5,0,1,0,0,0,0,1,0,0,0,0,2", "general"},
        {"1,0,0,0,0,1,0,0,0,0,1,0,0,0,1,1", "general"},
    };
    for (const auto& [matrix, type] : cases) {
        Document* document = import(std::string{"T\nbody b\nassembly a\ninstance b transform="} + matrix + "\nend");
        EXPECT_EQ(text(all<Transform>(document).at(0)->GetType().ToString()), type) << matrix;
        close(document);
    }
}

TEST_F(Import, ACompoundBodyIsLeftOutWithAWarningAndShiftsNoIndex) {
    const ScopedDebugToken allErrors{"KQDRAVO_load_errors"};
    Document* document = import(R"(T
        body bag name=Bag type=compound
        body nut name=Nut
        body heap type=compound
        body bolt name=Bolt
        assembly kit
          instance heap
          instance bolt
        end)");
    EXPECT_THAT(liveKernelNames(), ElementsAre("Nut", "Bolt"));
    // The compound bodies stand at positions 0 and 2, so Nut and Bolt must keep 1 and 3. Each
    // location is resolved here, and it would lead to another body or to none if the numbers had
    // closed up over the gaps.
    EXPECT_THAT(representationsOf(document), ElementsAre("Nut-ZJ 1 Nut", "Bolt-ZJ 1 Bolt"));
    const std::string reason = " is of type WV_BODY_type_compound_c and has not been loaded.";
    EXPECT_THAT(log.text(), testing::HasSubstr("Warning: Tarvex body with name \"Bag\"" + reason));
    EXPECT_THAT(log.text(), testing::HasSubstr("Warning: Unnamed Tarvex body" + reason));
}

TEST_F(Import, SavedAndLoadedAgainEachRepresentationGivesTheBodyThatItGaveBefore) {
    const auto bodiesOf = [](const Document* document) {
        Texts lines;
        for (Representation* each : all<Representation>(document)) {
            lines.push_back(text(each->GetName()) + testing::PrintToString(bodyNamesOf(each)));
        }
        return lines;
    };
    Document* imported = import(R"(T
        body bag type=compound
        body pins name=Pins
          piece
        body nut name=Nut
        body bolt name=Bolt
        assembly joint
          instance bolt
          instance nut
        assembly kit
          instance nut
          instance joint
        end)");
    const Texts before = bodiesOf(imported);
    // Two empty lists would compare as equal, so the number is fixed before the round trip.
    ASSERT_EQ(before.size(), 4u);
    const std::string saved = folder.path("shop.dravo");
    DRAVO_document_save_with_config(imported, saved.c_str(), nullptr);
    // With the first document closed, the loaded one has to supply the bodies by itself.
    close(imported);

    Document* loaded = loadFile(saved);
    EXPECT_EQ(bodiesOf(loaded), before);
    close(loaded);
    EXPECT_THAT(liveKernelNames(), IsEmpty());
}

TEST_F(Import, AfterItIsUndoneARepresentationLoadsItsBodyAgain) {
    // The mark precedes the import, so undoing removes the received bodies while the document and
    // its representation live on.
    const auto mark = KQR::Model::setUndoMark();
    Representation* foil = all<Representation>(import(looseBodies)).at(1);
    KQR::Model::undoTo(mark);
    EXPECT_THAT(bodyNamesOf(foil), ElementsAre("Foil"));
}

TEST_F(Import, OneThatRaisesHalfwayLeavesNothingInTheKernel) {
    const char* stream = "T\nbody loose\npiece\nbody a\npiece\nbody b\npiece\nassembly c\ninstance a\ninstance b\nend";
    // The limit admits 6, 7 and then 8 new entities, so the import breaks off at a later point in
    // each round. Whatever had been made by then, bodies as well as assemblies, must be gone.
    constexpr int madeByReceiving = 6;
    for (int pieces = 0; pieces < 3; ++pieces) {
        KQR::Model::limitNewKernelEntities(madeByReceiving + pieces);
        EXPECT_NE(raisedCode([&] { import(stream); }), 0) << pieces;
        EXPECT_THAT(liveKernelNames(), IsEmpty()) << pieces;
        EXPECT_THAT(liveKernelNames(kernel::assemblyClass), IsEmpty()) << pieces;
    }
}

TEST_F(Import, ACompoundBodyOfAHostPartStaysWithItsSolid) {
    const Gearbox host{folder};
    const int bag = KQR::Model::receiveParts("T\nbody bag type=compound\nend")[0];
    // The solid now owns the compound body. An import leaves such bodies out, but must not delete
    // one that belongs to a host part.
    const std::string solid = std::to_string(KQR::Model::addSolid(host.gear, bag));
    loadFile(folder.path("gear.prt#DRAVO(KQPrt-doc/transient/ZJ/B" + solid + "/ZJ-doc)"), &configuration);
    EXPECT_TRUE(WV_ENTITY_is(bag));
}

TEST_F(Import, AFileWithoutItsEndGivesNoDocument) {
    for (const char* stream : {"", "T", "T\n", "T\nbody a\n"}) {
        // Without this the text search below could be satisfied by the message of an earlier
        // round.
        log.clear();
        EXPECT_EQ(raisedCode([&] { import(stream); }), 641128) << stream;
        EXPECT_THAT(log.text(), testing::HasSubstr("DRAVO SDK Error: The transmit stream is damaged")) << stream;
        EXPECT_THAT(liveKernelNames(), IsEmpty());
    }
}

}  // namespace
