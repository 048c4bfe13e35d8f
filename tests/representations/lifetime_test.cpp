/*
 * Loads documents whose representations refer to body files, then closes them or purges their
 * bodies and compares what is still live in the kernel. A test writes files into the fixture's
 * folder, loads a document, asks for or gives bodies by representation id, and only then closes,
 * since bodies arrive on demand. The kernel model is shared by the documents of a test, so loops
 * over cases delete the leftovers before the next round. What was received for a reference that no
 * document holds is settled by a close with a null document. The last fixture adds assemblies that
 * reach the bodies through another document file.
 */
#include <algorithm>
#include <cstdlib>

#include "dravo_api/Configuration.h"
#include "representations/representation_fixture.h"

namespace {

using namespace kqtest;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using BodyLifetime = RepresentationTest;

/// Whether the SDK emulates one of the plainer protocol, which gives a LOAD no holder and reuses no answer.
bool sdkIsPlainer() {
    // Unset and set to an empty string both count as off. Any other value, even "0", switches to
    // the plainer expectations.
    const char* value = std::getenv("DRAVO_SDK_PLAIN_PROTOCOL");
    return value && *value;
}

// The representations sit in a view inside the instance graph, on an occurrence and in a view
// directly below the definition. A close that searched only one of these places would leave bodies
// behind.
TEST_F(BodyLifetime, ClosingDeletesWhatWasLoadedOrGivenAnywhereInTheProduct) {
    for (const char* name : {"a.z_t", "b.z_t", "c.z_t", "unasked.z_t"}) folder.write(name, looseBodies);
    folder.write("cart.z_t", cartAssembly);
    // Belongs to no document, so it has to be the one body left after the close.
    const int unrelated = makeBody("Unrelated");
    auto* document =
        load("<ProductDef><InstanceGraph><ProductRevisionView>" + zj("shared", bodyAt(0)) + zj("twin", bodyAt(0)) +
             zj("face", "a.z_t#DRAVO(ZJ-doc/body/face)") + zj("assembly", "cart.z_t") +
             "</ProductRevisionView></InstanceGraph><ProductView><Occurrence>" + zj("placed", "b.z_t") +
             "</Occurrence></ProductView><ProductRevisionView>" + zj("pieces", "", compound("piece", "c.z_t")) +
             zj("given", "") + zj("unasked", "unasked.z_t") + "</ProductRevisionView></ProductDef>");
    give("given", {asData(makeBody("Given"))});
    // Asking is what brings the bodies in. "unasked" is missing from this list, so its file has
    // not been received when the document closes.
    for (const char* id : {"shared", "twin", "face", "assembly", "placed", "pieces"}) {
        ASSERT_THAT(bodyNames(id), Not(IsEmpty()));
    }

    // Taken after the asks, so that an equal count after the close proves that closing did not
    // receive "unasked.z_t" merely to delete its bodies.
    const std::size_t receives = KQR::Model::receiveCount();
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    close(document);
    EXPECT_THAT(KQR::Model::kernelEntities(kernel::bodyClass), ElementsAre(unrelated));
    EXPECT_THAT(liveKernelNames(kernel::assemblyClass), IsEmpty());
    EXPECT_EQ(KQR::Model::receiveCount(), receives);
    // Four bodies each from "parts.z_t", "a.z_t", "b.z_t" and "c.z_t" make 16, the cart adds 2 and
    // the given body 1. A path to one body or face still counts the whole file, and "shared" and
    // "twin" count theirs once.
    EXPECT_THAT(log.text(), HasSubstr("\t19 Tarvex bodies have been deleted\n"));
}

// None of these asks ends with the received file's bodies as the representation's answer: the path
// finds nothing or cannot be parsed, a given body takes over, only a material's locator needs the
// file, or it holds no drawing. The close therefore cannot rely on the answers alone to find what
// to delete.
TEST_F(BodyLifetime, ClosingDeletesAFileThatWasReceivedInVain) {
    for (const char* name : {"a.z_t", "b.z_t", "c.z_t", "elsewhere.z_t"}) folder.write(name, looseBodies);
    loadPart(zj("rep", "elsewhere.z_t"));
    // The first document's tags are kept because "elsewhere.z_t" is received again for the second
    // one. Both copies bear the same names, so only tags can tell which copy survived.
    const std::vector<int> othersBodies = ask(rep()).bodies;
    const std::string material = R"xml(<EntityMaterial materialRef="red">
        <LocatorRef locationRef="elsewhere.z_t#DRAVO(ZJ-doc/body/face)"/></EntityMaterial>)xml";
    auto* document = loadPart(zj("nothing", bodyAt(9)) + zj("malformed", "", compound("c", "a.z_t#DRAVO(ZJ-doc/[)")) +
                                  zj("overruled", "b.z_t") + zj("coloured", "", material) +
                                  R"(<Representation id="drawing" format="CGM" location="c.z_t"/>)",
                              "Korvane", R"(<Material id="red" ambient="1 0 0"/>)");
    for (const char* id : {"nothing", "malformed", "overruled", "coloured"}) ask(rep(id), {.applyMaterials = true});
    // Given after the ask above has received "b.z_t", so the file's bodies are no longer what the
    // representation answers with.
    give("overruled", {asData(makeBody("Given"))});
    EXPECT_EQ(DRAVO_representation_load_cgm_data(rep("drawing")), nullptr);
    // One receive for the first document, then "parts.z_t", "a.z_t", "b.z_t", "elsewhere.z_t" once
    // more, and "c.z_t" for the drawing. Without this check the test could pass because a file was
    // never received at all.
    ASSERT_EQ(KQR::Model::receiveCount(), 6u);

    close(document);
    EXPECT_EQ(KQR::Model::kernelEntities(kernel::bodyClass), othersBodies);
}

TEST_F(BodyLifetime, ClosingWithoutDeletingKeepsThem) {
    auto* document = loadPart(zj("rep", bodyAt(1)));
    // The tags are taken before the close, because the representation cannot be asked once its
    // document is closed.
    const std::vector<int> bodies = ask(rep()).bodies;
    DRAVO_document_close_no_delete(document);
    EXPECT_THAT(kernelNames(bodies), ElementsAre("Foil"));
}

// Ownership by a host solid outranks the document's claim, however the document came by the body:
// through a pointer into the host part, as a given body, or from a file whose body the host
// adopted later.
TEST_F(BodyLifetime, ABodyIsNeverDeletedWhileAHostSolidOwnsIt) {
    const Gearbox host{folder};
    const std::string inHostPart =
        takeText(DRAVO_ask_dravo_pointer_of_tag(host.body, DRAVO_pointer_to_kernel_entity, 1));
    auto* document = loadPart(zj("host", inHostPart) + zj("given", "") + zj("adopted", bodyAt(1)));
    give("given", {asData(host.kernelBody)});
    EXPECT_THAT(bodyNames("host"), ElementsAre("Gear"));
    // Foil came from the document's own file and would be deleted with it. Making it a solid's
    // body is what hands it to the host.
    KQR::Model::addSolid(host.gear, ask(rep("adopted")).bodies.at(0));

    DRAVO_document_delete_bodies(document);
    // Plate and both Pins came from the same file as Foil but have no owner, so they go. Ownership
    // is judged for each body, not for the file.
    EXPECT_THAT(liveKernelNames(), ElementsAre("Gear", "Foil"));
    EXPECT_THAT(bodyNames("host"), ElementsAre("Gear"));
    EXPECT_THAT(bodyNames("given"), ElementsAre("Gear"));
    EXPECT_THAT(bodyNames("adopted"), ElementsAre("Foil"));
    // With the host's body removed, nothing protects Gear any longer, while the solid that adopted
    // Foil still does.
    KQR::Model::remove(host.body);
    close(document);
    EXPECT_THAT(liveKernelNames(), ElementsAre("Foil"));
}

// A deletion leaves the document open, so the representations must forget their old tags and go
// back to their locations. Each of the five has a different source for its answer.
TEST_F(BodyLifetime, AfterTheirDeletionTheyAreLoadedAgainAndNoDeadTagIsAnswered) {
    const std::string marked = userValue("refset", "EntirePart");
    auto* document = loadPart(zj("one", bodyAt(1), marked) + zj("all", "parts.z_t", marked) + zj("given", "", marked) +
                                  zj("overruled", bodyAt(0), marked) + zj("unmarked", bodyAt(0)),
                              "VZ 9");
    give("given", {asData(makeBody("Given"))});
    give("overruled", {asData(makeBody("Given"))});
    const char* ids[] = {"one", "all", "given", "overruled", "unmarked"};
    for (const char* id : ids) ask(rep(id));

    DRAVO_document_delete_bodies(document);
    EXPECT_THAT(liveKernelNames(), IsEmpty());
    // With external references switched off an ask can only answer from what is remembered. An
    // empty answer shows that the dead tags were dropped and not handed out again.
    for (const char* id : ids) EXPECT_THAT(ask(rep(id), {.resolveExternalRefs = false}).bodies, IsEmpty()) << id;
    EXPECT_THAT(bodyNames("one"), ElementsAre("Foil"));
    // "given" has no location to fall back on, so it stays empty, whereas "overruled" lost its
    // given body and now loads Plate from its own path.
    EXPECT_THAT(bodyNames("given"), IsEmpty());
    EXPECT_THAT(bodyNames("overruled"), ElementsAre("Plate"));
    EXPECT_THAT(bodyNames("unmarked"), ElementsAre("Plate"));
    EXPECT_EQ(bodyNames("all"), liveKernelNames());
}

/// A file that was received for a path that finds nothing is known only from the document's note.
TEST_F(BodyLifetime, EveryAskAfterADeletionIsColouredAndDeletedAsTheFirst) {
    folder.write("b.z_t", looseBodies);
    const std::string material = R"xml(<EntityMaterial materialRef="red">
        <LocatorRef locationRef="b.z_t#DRAVO(ZJ-doc/body/face[@name='top'])"/></EntityMaterial>)xml";
    auto* document = loadPart(zj("all", "parts.z_t") + zj("nothing", "b.z_t#DRAVO(ZJ-doc/body[@index='9'])", material),
                              "Korvane", R"(<Material id="red" ambient="1 0 0"/>)");
    // Counts coloured faces over the whole kernel, so a colour put on a stale or second copy of
    // the file would show as well.
    const auto colouredFaces = [] {
        return std::ranges::count_if(KQR::Model::kernelEntities(kernel::faceClass),
                                     [](int face) { return KQR::Model::colourOf(face).has_value(); });
    };
    // More than one round is needed because the note about "b.z_t" has to be made anew after each
    // deletion. If only the first receive were noted, a later round would leave the file's bodies
    // alive.
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        EXPECT_THAT(bodyNames("all"), SizeIs(4));
        // The path asks for a tenth body and finds none, yet the locator colours one face of the
        // same file.
        ask(rep("nothing"), {.applyMaterials = true});
        EXPECT_EQ(colouredFaces(), 1);
        DRAVO_document_delete_bodies(document);
        // Where the SDK reuses no LOAD, what the path and the locator received for themselves stays until the close.
        if (!sdkIsPlainer()) {
            EXPECT_THAT(liveKernelNames(), IsEmpty());
        }
        // Clears what the plainer protocol leaves, so that the next round's count of coloured
        // faces starts from zero.
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    }
    // Ends with an ask instead of a deletion, so the close itself has to find the file. In the
    // plainer case Plate remains, the body whose face the locator coloured.
    ask(rep("nothing"), {.applyMaterials = true});
    close(document);
    EXPECT_EQ(liveKernelNames(), sdkIsPlainer() ? Names{"Plate"} : Names{});
}

// Here the body file itself is opened as a document through the import format, so no
// representation was written by hand. The deletion must still leave it able to load again.
TEST_F(BodyLifetime, AnImportedDocumentLoadsThemAgainToo) {
    dravo_api::Configuration import;
    import.Set("format", "ZJ");
    auto* document = loadFile(folder.path("parts.z_t"), &import);
    DRAVO_document_delete_bodies(document);
    EXPECT_THAT(liveKernelNames(), IsEmpty());
    EXPECT_THAT(kernelNames(ask(DRAVO_document_ask_zj_representation(document)).bodies), ElementsAre("Plate"));
    close(document);
    EXPECT_THAT(liveKernelNames(), IsEmpty());
}

// Nothing is asked before the close, yet four bodies are deleted: for this author the close
// resolves the representations itself. This is the opposite of the first test, where an unasked
// file stays unreceived.
TEST_F(BodyLifetime, ThoseOfAnSWDocumentAreResolvedToBeDeleted) {
    const Gearbox host{folder};
    auto* document =
        loadPart(zj("fails", "#DRAVO(KQPrt-doc/ZJ-doc/body)") + zj("rep", "parts.z_t"), "KQR/QY SW Adapter");
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    close(document);
    // "fails" comes first and its handle cannot be resolved. The error is logged with its
    // location, and the close still goes on to the four bodies of "rep".
    EXPECT_THAT(log.text(), AllOf(HasSubstr("\t4 Tarvex bodies have been deleted\n"),
                                  HasSubstr("This error resulted \"Unrecognized handle format TAG\"")));
    EXPECT_THAT(log.notes(), ElementsAre("The location for above error"));
    EXPECT_THAT(liveKernelNames(), ElementsAre("Gear"));
}

// Both documents refer to the same file but hold separate copies, so closing one must neither kill
// the tags of the other nor disturb an undo mark set in between.
TEST_F(BodyLifetime, AnotherDocumentKeepsItsOwnBodiesAndItsUndo) {
    auto* other = loadPart(zj("rep", bodyAt(0)));
    const std::vector<int> othersBodies = ask(rep()).bodies;
    loadPart(zj("rep", bodyAt(0)) + zj("all", "parts.z_t"));
    // Set after the first document's bodies arrived and before the second's, so undoing to it
    // takes away all that the second document received.
    const auto mark = KQR::Model::setUndoMark();
    const std::vector<int> bodies = ask(rep()).bodies;
    ask(rep("all"));

    close(other);
    EXPECT_THAT(kernelNames(othersBodies), ElementsAre("<dead>"));
    EXPECT_EQ(ask(rep()).bodies, bodies);
    EXPECT_THAT(kernelNames(bodies), ElementsAre("Plate"));

    KQR::Model::undoTo(mark);
    // The first document's bodies existed at the mark, but they were deleted by the close and the
    // undo does not bring them back.
    EXPECT_THAT(liveKernelNames(), IsEmpty());
    // The undo killed the tags that the second document remembered, so this ask has to notice that
    // and receive the file again.
    EXPECT_THAT(bodyNames(), ElementsAre("Plate"));
    EXPECT_EQ(bodyNames("all"), liveKernelNames());
}

// The file is received whole for every reference, even for a path that finds nothing or cannot be
// parsed. The next close then trims it to the bodies the answer named, or to those that own the
// faces and edges it named.
TEST_F(BodyLifetime, AReferenceThatNoDocumentHoldsLeavesOnlyWhatItsAnswerNamedAfterTheNextClose) {
    const struct {
        std::string path;
        Names kept;
    } cases[] = {
        {"#DRAVO(ZJ-doc/body[@index='0'])", {"Plate"}},
        {"#DRAVO(ZJ-doc/body/face[@id='17'])", {"Plate", "Foil"}},
        {"#DRAVO(ZJ-doc/body/edge[@name='rim'])", {"Plate"}},
        {"#DRAVO(ZJ-doc/body[@index='3']/face)", {"Pins"}},
        {"#DRAVO(ZJ-doc/body[@name='absent'])", {}},
        {"#DRAVO(ZJ-doc/[)", {}},
        {"", {"Plate", "Foil", "Pins", "Pins"}},
    };
    for (const auto& [path, kept] : cases) {
        SCOPED_TRACE(path);
        const std::string uri = folder.path("parts.z_t") + path;
        Names expected;
        // Two calls make two copies, and each keeps its own share. For the face with id 17 that is
        // Plate and Foil twice, so four bodies outlive the close.
        for (int call = 0; call < 2; ++call) {
            int count = 0;
            DRAVO_handle_record_s* records = nullptr;
            EXPECT_EQ(DRAVO_resolve_uri_for_handles(uri.c_str(), &count, &records), !kept.empty());
            DRAVO_free_handle_array(count, records);
            expected.insert(expected.end(), kept.begin(), kept.end());
        }
        // Two copies of four bodies, whatever the path named: freeing the records deletes nothing,
        // and the trimming waits for the close.
        EXPECT_THAT(liveKernelNames(), SizeIs(8));
        DRAVO_document_close(nullptr);
        EXPECT_EQ(liveKernelNames(), expected);
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    }
}

// A single record stands for less than the full list of handles: without a path only the first
// body, Plate, is kept and not all four. For a cart it is the whole assembly with both bodies.
TEST_F(BodyLifetime, OneRecordOfAUriLeavesOnlyWhatItNamesAfterTheNextClose) {
    // Written with the escape in its name, but asked for with a space below.
    folder.write("two%20words.z_t", looseBodies);
    folder.write("cart.z_t", cartAssembly);
    const struct {
        std::string file;
        std::string path;
        Names kept;
    } cases[] = {
        {"parts.z_t", "", {"Plate"}},
        {"parts.z_t", "#DRAVO(ZJ-doc/body[@index='1'])", {"Foil"}},
        {"parts.z_t", "#DRAVO(ZJ-doc/body/face[@id='17'])", {"Plate", "Foil"}},
        {"parts.z_t", "#DRAVO(ZJ-doc/body[@name='absent'])", {}},
        {"two words.z_t", "", {"Plate"}},
        {"two words.z_t", "#DRAVO(ZJ-doc/body[@index='3'])", {"Pins"}},
        {"cart.z_t", "", {"Frame", "Wheel"}},
    };
    for (const auto& [file, path, kept] : cases) {
        SCOPED_TRACE(file + path);
        const std::string uri = folder.path(file) + path;
        Names expected;
        std::vector<int> given;
        for (int call = 0; call < 2; ++call) {
            DRAVO_handle_record_s record{};
            ASSERT_EQ(DRAVO_object_resolve_uri(uri.c_str(), &record), !kept.empty());
            // Only a record of this kind can be asked for its entities. The array is the caller's
            // to free, while the tags in it must stay alive past the close.
            if (record.kind == DRAVO_handle_zj) {
                int* entities = nullptr;
                const int count = DRAVO_zj_rep_handle_ask_entities(
                    static_cast<const KQR::Dravo::ZJRepHandle*>(record.data), &entities);
                given.insert(given.end(), entities, entities + count);
                SM_free(entities);
            }
            DRAVO_free_handle(&record);
            expected.insert(expected.end(), kept.begin(), kept.end());
        }
        DRAVO_document_close(nullptr);
        EXPECT_EQ(liveKernelNames(), expected);
        // Names alone could match a different copy, so the very tags that were handed out are
        // checked too.
        EXPECT_TRUE(std::ranges::all_of(given, WV_ENTITY_is));
        // The record of an assembly keeps all that lies below it.
        EXPECT_EQ(liveKernelNames(kernel::assemblyClass).size(), file == "cart.z_t" ? 4u : 0u);
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    }
}

// The single record alone would leave just Plate or Foil after the close. The lookup then hands
// out handles to all four loaded bodies, and from that moment the close may not trim any of them.
TEST_F(BodyLifetime, WhatALookupHandsOverOfAUriThatNoDocumentHoldsStaysTheHosts) {
    const std::string file = folder.path("parts.z_t");
    for (const std::string& path : {std::string{}, std::string{"#DRAVO(ZJ-doc/body[@index='1'])"}}) {
        SCOPED_TRACE(path);
        DRAVO_handle_record_s record{};
        ASSERT_TRUE(DRAVO_object_resolve_uri((file + path).c_str(), &record));
        DRAVO_free_handle(&record);
        int count = 0;
        DRAVO_handle_record_s* records = nullptr;
        ASSERT_TRUE(DRAVO_object_lookup_uri_for_loaded_handles(file.c_str(), &count, &records));
        EXPECT_EQ(count, 4);
        DRAVO_free_handle_array(count, records);

        DRAVO_document_close(nullptr);
        EXPECT_THAT(liveKernelNames(), ElementsAre("Plate", "Foil", "Pins", "Pins"));
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    }
}

/// Two assemblies whose instance leads into a part file, whose representation has a body of "parts.z_t". The part
/// file also has a representation of "later.z_t", and an instance that leads to a body of "other.z_t".
class ReferredBodies : public BodyLifetime {
protected:
    ReferredBodies() {
        folder.write("later.z_t", "T\nbody l name=Later\nface 1\nend");
        folder.write("other.z_t", "T\nbody o name=Other\nface 1\nend");
        folder.write("part.dravo", documentText("<ProductDef><InstanceGraph><Instance id='x' "
                                                "partRef=\"other.z_t#DRAVO(ZJ-doc/body[@index='0'])\"/>"
                                                "</InstanceGraph><ProductRevisionView id='p'>" +
                                                zj("rep", bodyAt(1)) + zj("later", "later.z_t") +
                                                "</ProductRevisionView></ProductDef>"));
        for (const char* name : {"first.dravo", "second.dravo"}) {
            folder.write(name, documentText("<ProductDef><InstanceGraph><Instance id='i' partRef='part.dravo#p'/>"
                                            "</InstanceGraph></ProductDef>"));
        }
    }

    /// The document that the assembly's instance leads into.
    static dravo60::DocumentBase* partFileOf(dravo60::DocumentBase* assembly) {
        // Finds the instance by the id "i", so it works for each document here that has such an
        // instance and can be applied twice to go down two levels.
        DRAVO_part_ref_s part;
        DRAVO_object_resolve_partRef(assembly->ResolveId("i"), &part);
        return dravo_api::Cast<dravo60::DocumentBase>(part.resolvedObject->GetDocumentBaseRoot());
    }

    static Names bodyNamesIn(dravo60::DocumentBase* partFile, const char* id) {
        return kernelNames(ask(dravo_api::Cast<dravo60::Representation>(partFile->ResolveId(id))).bodies);
    }

    /// Opens the assembly and has the host ask for the bodies of its part.
    dravo60::DocumentBase* openAndAsk(const char* name) {
        auto* assembly = DRAVO_document_load_with_config(folder.path(name).c_str(), nullptr, nullptr);
        EXPECT_THAT(bodyNamesIn(partFileOf(assembly), "rep"), ElementsAre("Foil"));
        return assembly;
    }

    static void deleteEveryBody() {
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    }

    const Names partsFile{"Plate", "Foil", "Pins", "Pins"};
};

TEST_F(ReferredBodies, GoWithTheAssemblyThatTheirFileGoesWithUnlessItIsKept) {
    DRAVO_document_close(openAndAsk("first.dravo"));
    EXPECT_THAT(liveKernelNames(), IsEmpty());

    // Only Foil was asked for, but the whole file was received, so all four bodies are left to the
    // host.
    DRAVO_document_close_no_delete(openAndAsk("first.dravo"));
    EXPECT_THAT(liveKernelNames(), ElementsAre("Plate", "Foil", "Pins", "Pins"));
}

// The part file is shared by its referrers, and its bodies go with the last of them. Closing the
// first assembly is therefore no reason to delete.
TEST_F(ReferredBodies, StayWhileAnotherDocumentOrTheHostKeepsTheirFile) {
    auto* first = openAndAsk("first.dravo");
    auto* second = openAndAsk("second.dravo");
    DRAVO_document_close(first);
    EXPECT_THAT(liveKernelNames(), ElementsAre("Plate", "Foil", "Pins", "Pins"));
    DRAVO_document_close(second);
    EXPECT_THAT(liveKernelNames(), IsEmpty());

    first = openAndAsk("first.dravo");
    // Opening the part file directly makes the host itself a keeper of it, just as a second
    // assembly would be.
    auto* opened = DRAVO_document_load_with_config(folder.path("part.dravo").c_str(), nullptr, nullptr);
    DRAVO_document_close(first);
    EXPECT_THAT(liveKernelNames(), ElementsAre("Plate", "Foil", "Pins", "Pins"));
    DRAVO_document_close(opened);
    delete opened;
}

// Once bodies are left to the host, a later close with deleting must spare them, whether the close
// without deleting was called on an assembly or on the part file.
TEST_F(ReferredBodies, ThatACloseWithoutDeletingLeftToTheHostOutliveTheOtherReferrers) {
    for (const bool keepsThePartFile : {false, true}) {
        SCOPED_TRACE(keepsThePartFile ? "the part file closed without deleting" : "an assembly closed so");
        auto* first = openAndAsk("first.dravo");
        auto* second = openAndAsk("second.dravo");
        auto* partFile = partFileOf(second);
        // Twice, as a careless host may: the second time the assembly has gone.
        for (int call = 0; call < 2; ++call) DRAVO_document_close_no_delete(keepsThePartFile ? partFile : first);
        // Loaded after the close without deleting, through the part file that the second assembly
        // still holds. The promise covers only what was there at that time, so Later is deleted
        // below while the four bodies of "parts.z_t" stay.
        EXPECT_THAT(bodyNamesIn(partFile, "later"), ElementsAre("Later"));

        DRAVO_document_close(second);
        if (keepsThePartFile) DRAVO_document_close(first);
        EXPECT_EQ(liveKernelNames(), partsFile);
        deleteEveryBody();
    }
}

TEST_F(ReferredBodies, ACloseWithoutDeletingLeavesAloneACopyOfTheirFileThatItDidNotLeadInto) {
    auto* first = openAndAsk("first.dravo");
    const auto* firstsPartFile = partFileOf(first);
    // After this the part file is no longer found again by its path, so the second assembly gets a
    // copy of its own, as the assertion below confirms.
    DRAVO_document_close(nullptr);
    auto* second = DRAVO_document_load_with_config(folder.path("second.dravo").c_str(), nullptr, nullptr);
    ASSERT_NE(partFileOf(second), firstsPartFile);
    DRAVO_document_close_no_delete(second);
    // The first assembly's copy was never left to the host, so this close deletes its bodies as
    // usual.
    DRAVO_document_close(first);
    EXPECT_THAT(liveKernelNames(), IsEmpty());
}

// The assembly leads to "middle.dravo", which leads to "sub.dravo", where the bodies are. The
// decision to keep must travel through both steps, not just to the file referred to directly.
TEST_F(ReferredBodies, ThatACloseWithoutDeletingReachedThroughAnotherDocumentStayToo) {
    folder.write("sub.dravo", documentText("<ProductDef><ProductRevisionView id='p'>" + zj("rep", bodyAt(1)) +
                                           "</ProductRevisionView></ProductDef>"));
    folder.write("middle.dravo", documentText("<ProductDef><InstanceGraph><Instance id='i' partRef='sub.dravo#p'/>"
                                              "</InstanceGraph><ProductRevisionView id='p'/></ProductDef>"));
    for (const char* name : {"top1.dravo", "top2.dravo"}) {
        folder.write(name, documentText("<ProductDef><InstanceGraph><Instance id='i' partRef='middle.dravo#p'/>"
                                        "</InstanceGraph></ProductDef>"));
    }
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "the first closed without deleting" : "both closed with deleting");
        dravo60::DocumentBase* tops[2];
        for (int top = 0; top < 2; ++top) {
            const std::string name = "top" + std::to_string(top + 1) + ".dravo";
            tops[top] = DRAVO_document_load_with_config(folder.path(name).c_str(), nullptr, nullptr);
            // Applied twice: from the top to the middle document and from there to the one with
            // the representation.
            EXPECT_THAT(bodyNamesIn(partFileOf(partFileOf(tops[top])), "rep"), ElementsAre("Foil"));
        }
        keeps ? DRAVO_document_close_no_delete(tops[0]) : DRAVO_document_close(tops[0]);
        DRAVO_document_close(tops[1]);
        // The second top closes with deleting in both rounds, so only the way the first was closed
        // decides whether the four bodies remain.
        EXPECT_EQ(liveKernelNames(), keeps ? partsFile : Names{});
        deleteEveryBody();
    }
}

// Other was received for an instance's reference and not for a representation. Closing the part
// file itself would not delete it, so closing the assembly must not either.
TEST_F(ReferredBodies, TakeWhatTheirOwnCloseWouldDeleteAndNothingMore) {
    auto* assembly = openAndAsk("first.dravo");
    int count = 0;
    DRAVO_handle_record_s* records = nullptr;
    ASSERT_TRUE(
        DRAVO_object_resolve_attribute_for_handles(partFileOf(assembly)->ResolveId("x"), "partRef", &records, &count));
    DRAVO_free_handle_array(count, records);
    ASSERT_THAT(liveKernelNames(), testing::Contains("Other"));

    DRAVO_document_close(assembly);
    EXPECT_THAT(liveKernelNames(), ElementsAre("Other"));
}

/// Where the SDK reuses no LOAD, each reference into a file receives it again, and the library cannot tell which
/// document received it: closing deletes what the representations' paths reach, and a material colours the copy that
/// its locator received for itself, which outlives the close.
TEST_F(BodyLifetime, AreSharedByTheReferencesOfADocumentWhereTheSdkReusesItsLoads) {
    const bool isShared = !sdkIsPlainer();
    const std::string material = R"xml(<EntityMaterial materialRef="red">
        <LocatorRef locationRef="parts.z_t#DRAVO(ZJ-doc/body/face[@name='top'])"/></EntityMaterial>)xml";
    auto* document = loadPart(zj("all", "parts.z_t", material) + zj("one", bodyAt(1)), "Korvane",
                              R"(<Material id="red" ambient="1 0 0"/>)");
    const std::size_t receives = KQR::Model::receiveCount();
    ask(rep("all"), {.applyMaterials = true});
    EXPECT_THAT(bodyNames("one"), ElementsAre("Foil"));
    // Shared, the representation's path, its material's locator and "one" are served by a single
    // receive. Otherwise each of the three receives the file for itself.
    EXPECT_EQ(KQR::Model::receiveCount() - receives, isShared ? 1u : 3u);

    close(document);
    const auto faces = KQR::Model::kernelEntities(kernel::faceClass);
    // A colour left after the close is on the locator's own copy, of which just Plate with its
    // coloured face remains.
    EXPECT_EQ(std::ranges::count_if(faces, [](int face) { return KQR::Model::colourOf(face).has_value(); }),
              isShared ? 0 : 1);
    EXPECT_EQ(liveKernelNames(), isShared ? Names{} : Names{"Plate"});
}

}  // namespace
