/*
 * Checks which bodies a representation yields, whether they come from its location, its compounds
 * or handles set by the caller, and how drawings, trees and external documents are loaded. Each
 * test writes or names its files, loads a document that refers to them and asks the
 * representation, then reads names from the kernel and messages from the log. Resolved handles
 * stay with the representation, so several tests ask once to fill them and use them later. The
 * allowed formats of the resolver are shared by all loading calls, and the last test checks them
 * after errors.
 */
#include <functional>

#include "dravo_api/URIResolver.h"
#include "kqhost/xml_dom.h"
#include "representations/representation_fixture.h"
#include "testing/child_process.h"
#include "testing/resolver.h"

namespace {

using namespace kqtest;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Bodies = RepresentationTest;

TEST_F(Bodies, AreThoseThatTheLocationNamesAndTheirFileIsReceivedOnce) {
    // The last location fits two faces, and both are returned.
    const std::pair<std::string, Names> cases[] = {{"parts.z_t", {"Plate", "Foil", "Pins", "Pins"}},
                                                   {bodyAt(1), {"Foil"}},
                                                   {inParts("body/face[@id='17']"), {"top", "skin"}}};
    loadPart(zj("0", cases[0].first) + zj("1", cases[1].first) + zj("2", cases[2].first));
    const std::size_t receivesBefore = KQR::Model::receiveCount();
    // Without permission to resolve, nothing is received and the result is empty.
    EXPECT_THAT(ask(rep("1"), {.resolveExternalRefs = false}).bodies, IsEmpty());
    for (int index = 0; index < 3; ++index) EXPECT_EQ(bodyNames(std::to_string(index)), cases[index].second);
    // Now that the file is in, the same call without resolving finds the body. It is the very
    // entity that the whole file gave as its second, not another copy.
    EXPECT_EQ(ask(rep("1"), {.resolveExternalRefs = false}).bodies, std::vector{ask(rep("0")).bodies[1]});
    EXPECT_EQ(KQR::Model::receiveCount(), receivesBefore + 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Bodies, LoadEvenWhereTheDocumentSaysNotTo) {
    loadPart(R"(<Representation id="rep" format="ZJ" load="false" location=")" + bodyAt(0) + "\"/>");
    EXPECT_THAT(bodyNames(), ElementsAre("Plate"));
}

TEST_F(Bodies, ComeFromTheCompoundsOnlyWhenTheLocationGivesNone) {
    // The location of "own" works, so its compound is left out. The file of "broken" is absent, so
    // its compounds supply the bodies in document order.
    loadPart(zj("own", bodyAt(0), compound("a", bodyAt(1))) +
             zj("broken", "absent.z_t", compound("b", bodyAt(1)) + compound("c", bodyAt(0))));
    EXPECT_THAT(bodyNames("own"), ElementsAre("Plate"));
    EXPECT_THAT(bodyNames("broken"), ElementsAre("Foil", "Plate"));
    EXPECT_THAT(
        log.text(),
        AllOf(HasSubstr("GetHandles: ResolveExternalRef() called on object:\n\tRepresentation (Id = broken)"),
              HasSubstr("\tThe object has locationRef \"absent.z_t\"\n\tThis error resulted \"File Not Found")));
    EXPECT_THAT(log.notes(), ElementsAre("The location for above error"));
}

TEST_F(Bodies, AGivenTagStandsForItselfWhateverElseTheRepresentationHas) {
    loadPart(zj("bare", "") + zj("located", bodyAt(0)) + zj("compound", "", compound("a", bodyAt(1))));
    // The tag itself travels in the data pointer of the handle. The format is given in lower case
    // and still accepted without a message.
    const std::vector<void*> tags{asData(makeBody("First")), asData(makeBody("Second"))};
    for (const char* id : {"bare", "located", "compound"}) {
        give(id, tags, "zj");
        EXPECT_THAT(bodyNames(id), ElementsAre("First", "Second")) << id;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(Bodies, AGivenBodyHandleHoldsATagOrARecordAndClosingDeletesEither) {
    auto* document = loadPart(zj("given", "") + zj("file", "parts.z_t"));
    // Resolving the file first is what gives its representation the handle that is borrowed below.
    ask(rep("file"));
    // Two kinds of data under one format name: a plain tag, and the record that resolving made for
    // "Plate". The format name is reported as unknown, yet both bodies are returned.
    give("given", {asData(makeBody("Tagged")), rep("file")->GetHandle(0).GetData()}, "ZJBODY");
    EXPECT_THAT(bodyNames("given"), ElementsAre("Tagged", "Plate"));
    EXPECT_THAT(log.assertions(), ElementsAre("ExternalRef handles have unknown format ZJBODY"));
    close(document);
    // Closing must leave no body in the kernel, neither the one made by the test nor those from
    // the file.
    EXPECT_THAT(liveKernelNames(), IsEmpty());
}

TEST_F(Bodies, EachHandleOfAListIsReadAsWhatItIs) {
    loadPart(zj("bare", "") + zj("located", bodyAt(0)) + zj("record", bodyAt(1)) + zj("file", "parts.z_t"));
    ask(rep("record"));
    ask(rep("file"));
    const dravo_api::Handle tag{asData(makeBody("Given")), "ZJ"};
    for (const char* id : {"bare", "located"}) {
        // Mixes a resolved handle of a whole file, a tag and a record of a single body. The order
        // of the list is kept, and for "located" the handles take precedence over its own
        // location.
        rep(id)->SetExternalRef({rep("file")->GetHandle(0), tag, rep("record")->GetHandle(0)});
        EXPECT_THAT(bodyNames(id), ElementsAre("Plate", "Given", "Foil")) << id;
    }
}

TEST_F(Bodies, AHandleOfATagReachesTheHostAsARecordOfThatEntity) {
    const int body = makeBody("Given");
    const std::string uri = folder.path("given.z_t");
    // No file is written at this path, so the lookup below can only succeed through the registered
    // object. It was registered as a bare tag and comes back wrapped in a record.
    dravo_api::URIResolverRef()->RegisterObject({asData(body), "ZJ"}, dravo_api::Pointer{uri});
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    ASSERT_TRUE(DRAVO_object_lookup_uri_for_loaded_handles(uri.c_str(), &count, &records));
    ASSERT_EQ(records[0].kind, DRAVO_handle_zj);
    EXPECT_EQ(DRAVO_zj_rep_handle_ask_entity(static_cast<KQR::Dravo::ZJRepHandle*>(records[0].data)), body);
    // The caller owns the returned array and has to free it.
    DRAVO_free_handle_array(count, records);
}

TEST_F(Bodies, EmbeddedHandlesAreTakenButReportedWhereTheyAreUnexpected) {
    // Raises the checking level for this test, as the message about unexpected handles is what it
    // looks for.
    const ScopedCheckingLevel checking;
    // For CATV5 the file name decides as well: handles are expected in d.CATPart but not in
    // c.dravo. In every case the body is taken, and only the message differs.
    const struct {
        const char* author;
        const char* file;
        bool expected;
    } cases[] = {{"STEP", "a.dravo", true},
                 {"Korvane", "b.dravo", false},
                 {"CATV5", "c.dravo", false},
                 {"CATV5", "d.CATPart", true}};
    // Names the format outright, so that a file called d.CATPart is still read as a document.
    dravo_api::Configuration asXml;
    asXml.Set("format", "DRAVO");
    for (const auto& [author, file, expected] : cases) {
        loadFile(folder.write(file, documentText(zj("rep", ""), "author='" + std::string{author} + "'")), &asXml);
        give("rep", {asData(makeBody("Given"))});
        log.clear();
        EXPECT_THAT(bodyNames(), ElementsAre("Given"));
        EXPECT_EQ(log.assertions(), expected ? Names{} : Names{"canHaveEmbeddedHandles(zj_rep)"}) << file;
    }
    // This still works on the last document of the loop, hence d.CATPart in the message. The null
    // is dropped and the body after it survives.
    give("rep", {nullptr, asData(makeBody("Given"))});
    EXPECT_THAT(bodyNames(), ElementsAre("Given"));
    EXPECT_THAT(log.assertions(),
                ElementsAre(AllOf(HasSubstr("NULL bodies detected in Representation (rep)"), HasSubstr("d.CATPart"))));
}

TEST_F(Bodies, GivenHandlesSetTheFormatIfItIsKnown) {
    loadPart(R"(<Representation id="rep" format="CGM"/>)");
    // An empty list leaves the format at CGM although ZJ is known, and so does a list with an
    // unknown format. One handle is enough to set it, even a null one, and "qn" becomes QN.
    give("rep", {}, "ZJ");
    give("rep", {nullptr}, "STL");
    EXPECT_EQ(rep()->GetFormat().ToString(), "CGM");
    EXPECT_THAT(log.assertions(), ElementsAre("ExternalRef handles have unknown format STL"));
    give("rep", {nullptr}, "qn");
    EXPECT_EQ(rep()->GetFormat().ToString(), "QN");
}

TEST_F(Bodies, ALocationOfSomethingElseIsFatalButNoObstacleToClosing) {
    const Gearbox host{folder};
    auto* document = loadPart(zj("rep", "gear.prt"));
    // The location leads to a part of the host, which is neither a body nor a file of bodies.
    EXPECT_EQ(raisedText([&] { ask(rep()); }), "ExternalRef handles have unknown format TAG");
    {
        // Limits the dump to this one call. Asked a second time, the representation gives an empty
        // result instead of raising the error again.
        const ScopedDebugToken dumping{"KQDRAVO_output_xml"};
        EXPECT_THAT(bodyNames(), IsEmpty());
    }
    EXPECT_THAT(log.assertions(), ElementsAre(HasSubstr("KQDRAVO_RDEBUG_OUTPUT_XML"), HasSubstr("do not contribute")));
    // A code of 0 means that closing raised nothing, despite the handle of the wrong kind.
    EXPECT_EQ(raisedCode([&] { close(document); }), 0);
}

TEST_F(Bodies, TheTracesListEachHandleAndTheTimeTaken) {
    loadPart(zj("rep", "parts.z_t"));
    // Both tokens are set after loading, so that the traces cover the request itself. The file
    // holds four bodies, which makes four handles.
    const ScopedDebugToken loading{"KQDRAVO_load"};
    const ScopedDebugToken timing{"KQDRAVO_timing"};
    const std::string first = std::to_string(ask(rep()).bodies.at(0));
    EXPECT_THAT(log.text(),
                AllOf(HasSubstr("\tReturning 4 resolved handles\n\t\thandle[0] has format \"ZJBODY\": Tarvex tag[" +
                                first + "]\n"),
                      HasSubstr("s for Representation::ResolveExternalRef() with locationRef parts.z_t\n")));
}

class OtherData : public RepresentationTest {
protected:
    // Loads a new document on every call, and rep() then answers for that one. The location stands
    // in single quotes, so it must not contain any.
    dravo60::Representation* loadRep(const std::string& format, const std::string& location) {
        loadPart("<Representation id='rep' format='" + format + "' location='" + location + "'/>");
        return rep();
    }

    // Emptied before the test begins, so whatever lies there at the end was left by the test.
    const TemporaryFolder& temporaryFiles = emptiedTemporaryFiles();
};

TEST_F(OtherData, ADrawingArrivesAsAFileAStreamAsATreeAndADocumentAsItself) {
    folder.write("sheet.cgm", "BEGMF");
    for (const char* format : {"CGM", "BexaCGM"}) {
        // A drawing is handed over as the path of a file, whose content has to equal that of the
        // source.
        EXPECT_EQ(readFile(takeText(DRAVO_representation_load_cgm_data(loadRep(format, "sheet.cgm")))), "BEGMF");
    }

    folder.write("data.yrn", "<harness/>");
    KQXML_context_t* tree = DRAVO_representation_yrn_ask_root_doc_node(loadRep("BexaYRN", "data.yrn"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(pvtbl_kqxml->askRoot(tree)->name, "harness");
    // The tree belongs to the caller, who has to destroy it.
    pvtbl_kqxml->destroyContext(tree);

    folder.write("other.dravo", documentText("", "author='Other'"));
    const dravo60::Document* other = DRAVO_representation_ask_external_ref_doc(loadRep("DRAVO", "other.dravo"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetAuthor(), "Other");
    EXPECT_TRUE(log.empty());
}

TEST_F(OtherData, ALocationWithoutSuchDataGivesNull) {
    const Gearbox host{folder};
    // A file that does not exist, a file of bodies and a part of the host. The log is cleared for
    // each, and the single note expected comes from the tree call, so a failed drawing leaves
    // none.
    for (const char* location : {"absent.cgm", "parts.z_t", "gear.prt"}) {
        SCOPED_TRACE(location);
        log.clear();
        EXPECT_EQ(DRAVO_representation_load_cgm_data(loadRep("CGM", location)), nullptr);
        EXPECT_EQ(DRAVO_representation_yrn_ask_root_doc_node(loadRep("BexaYRN", location)), nullptr);
        EXPECT_THAT(log.notes(), ElementsAre(HasSubstr("The following error occurred while loading the YRN stream ")));
        EXPECT_EQ(DRAVO_representation_ask_external_ref_doc(loadRep("DRAVO", location)), nullptr);
    }
    EXPECT_EQ(DRAVO_representation_ask_external_ref_doc(nullptr), nullptr);
}

// A tree that is left behind shows under the sanitizers.
TEST_F(OtherData, ADrawingOrATreeThatTheHostIsNotGivenIsDisposedOf) {
    folder.write("sheet.cgm", "BEGMF");
    folder.write("data.yrn", "<harness/>");
    for (const char* location : {"sheet.cgm", "data.yrn"}) {
        // The data is loaded before its format turns out to be wrong, so the drawing's temporary
        // file has to go even though an error is raised.
        EXPECT_THAT(raisedText([&] { ask(loadRep("ZJ", location)); }), HasSubstr("unknown format"));
        EXPECT_EQ(DRAVO_representation_ask_external_ref_doc(loadRep("DRAVO", location)), nullptr);
    }
    // Here the two kinds are swapped: each function receives the other's data and must discard it.
    EXPECT_EQ(DRAVO_representation_load_cgm_data(loadRep("CGM", "data.yrn")), nullptr);
    EXPECT_EQ(DRAVO_representation_yrn_ask_root_doc_node(loadRep("BexaYRN", "sheet.cgm")), nullptr);
    EXPECT_THAT(temporaryFiles.files(), IsEmpty());
}

#ifndef _WIN32
TEST_F(OtherData, ADrawingTooLargeForTheFileSizeLimitLeavesNoFile) {
    folder.write("sheet.cgm", std::string(10'000, 'c'));
    const auto copying = [&] {
        // The drawing of 10,000 bytes breaks off at 5,000. The limit is set in a child process to
        // spare the tests that follow, and the file begun there must be removed.
        limitFileSize(5'000);
        EXPECT_EQ(DRAVO_representation_load_cgm_data(loadRep("CGM", "sheet.cgm")), nullptr);
    };
    EXPECT_EQ(inChildProcess(copying), "exited 0");
    EXPECT_THAT(temporaryFiles.files(), IsEmpty());
}
#endif

// Neither sheet.cgm nor data.yrn is written here, as the format of the representation is refused
// whatever its location holds.
TEST_F(OtherData, ARepresentationOfAnotherFormatIsFatal) {
    EXPECT_EQ(raisedText([&] { ask(loadRep("CGM", "parts.z_t")); }), "This is not a ZJ or QN representation element");
    EXPECT_EQ(raisedText([&] { DRAVO_representation_load_cgm_data(loadRep("ZJ", "sheet.cgm")); }),
              "This is not a CGM representation element");
    EXPECT_EQ(raisedText([&] { DRAVO_representation_yrn_ask_root_doc_node(loadRep("CGM", "data.yrn")); }),
              "This is not a YRN representation element");
}

TEST_F(OtherData, AnErrorWhileResolvingLeavesNoFormatAllowed) {
    const std::string part = folder.write("broken.prt", "");
    // A part that raises an error as soon as it is loaded, which cuts the resolving call short in
    // the middle.
    KQR::Model::createPart(part, KQR::Model::LoadState::Unloaded, [](tag_t) -> bool { ERROR_raise(4711, "Broken"); });
    DRAVO_handle_record_s record{};
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    // Every entry resolves the same broken part through a different function. Resolving allows
    // certain formats for its duration, and the error must not leave them allowed for later calls.
    const std::function<void()> calls[] = {
        [&] { ask(loadRep("ZJ", "broken.prt")); },
        [&] { DRAVO_representation_load_cgm_data(loadRep("CGM", "broken.prt")); },
        [&] { DRAVO_representation_yrn_ask_root_doc_node(loadRep("BexaYRN", "broken.prt")); },
        [&] { DRAVO_object_resolve_attribute(loadRep("ZJ", "broken.prt"), "location", &record); },
        [&] { DRAVO_object_resolve_uri(part.c_str(), &record); },
        [&] { DRAVO_resolve_uri_for_handles(part.c_str(), &count, &records); },
    };
    for (const auto& call : calls) {
        // The distance from the start of the array is the number of the call, shown when a check
        // fails.
        SCOPED_TRACE(&call - calls);
        EXPECT_EQ(raisedCode(call), 4711);
        for (const char* format : {"ZJ", "QN", "VZTag", "CGM", "BexaCGM", "BexaYRN"}) {
            EXPECT_FALSE(resolverAllowsFormat(format)) << format;
        }
    }
    // The format of the host's own parts stays allowed throughout, so clearing the whole list
    // would be wrong.
    EXPECT_TRUE(resolverAllowsFormat("KQPrt"));
}

}  // namespace
