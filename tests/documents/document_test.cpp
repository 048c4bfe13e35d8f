/*
 * Follows documents from load to deletion: which object a URI answers, when a close deletes it,
 * and how long documents loaded through references stay. Loads go through a map that a close
 * clears, and wasCached tells whether the map already held the document. Weak references show what
 * has been deleted without touching it. Later tests cover failing loads and saves, the locale,
 * trace output and memory use, and check that a failure leaves nothing behind for the next load.
 */
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dravo60/dravo60.h"
#include "dravo_api/Sdk.h"
#include "kqdravo/kqdravo.h"
#include "testing/heap.h"
#include "testing/resolver.h"
#include "testing/translator.h"

namespace {

using namespace kqtest;
using dravo_api::String;
using dravo_api::WeakObject;
using testing::ElementsAre;
using testing::HasSubstr;

class Documents : public TranslatorTest {
protected:
    dravo60::DocumentBase* open(const std::string& uri) {
        return DRAVO_document_load_with_config(uri.c_str(), nullptr, &wasCached);
    }

    // Checks that a failure left no trace: translated formats are refused again, the native one is
    // accepted and the locale is "C". Opening and closing one more document must then empty the
    // map, which it would not if the failed load had left an entry there.
    void expectSoundState() {
        EXPECT_FALSE(resolverAllowsFormat("STEP"));
        EXPECT_TRUE(resolverAllowsFormat("DRAVO"));
        EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
        const ScopedDebugToken tracing{"KQDRAVO_load"};
        log.clear();
        DRAVO_document_close(open(gearbox));
        EXPECT_THAT(log.text(), HasSubstr("The document map is now empty!"));
    }

    const std::string gearbox = dataFile("gearbox.dravo");
    // Starts as true, so a test that expects false also proves that the load wrote it.
    bool wasCached = true;
};

TEST_F(Documents, AreLoadedOnceSavedAndDeletedOnClose) {
    auto* document = open(gearbox);
    EXPECT_FALSE(wasCached);
    // Another spelling of the same path must find the same document.
    EXPECT_EQ(open(dataFile("../data/gearbox.dravo")), document);
    EXPECT_TRUE(wasCached);

    document->SetAuthor("Tester");
    // A space and a non-ASCII letter check that the file name survives both saving and loading.
    const std::string copy = folder.path("Getriebe gro\xC3\x9F.dravo");
    DRAVO_document_save_with_config(document, copy.c_str(), nullptr);
    const WeakObject alive{document};
    DRAVO_document_close(document);
    EXPECT_EQ(alive.Get(), nullptr);

    EXPECT_EQ(loadFile(copy)->GetAuthor(), "Tester");
    EXPECT_EQ(byId<dravo60::Instance>("output")->GetName(), "Output gear");
    EXPECT_TRUE(log.empty());
}

TEST_F(Documents, AnyCloseForgetsWhatIsLoadedButDisturbsNoOtherDocument) {
    auto* first = loadFile(gearbox);
    // A close without a document deletes nothing here, but the next load of the same URI makes a
    // new object. The first one must stay usable even after the second is closed.
    DRAVO_document_close(nullptr);
    auto* second = open(gearbox);
    EXPECT_NE(second, first);
    EXPECT_FALSE(wasCached);
    DRAVO_document_close_no_delete(second);
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(first)), gearbox);
}

// The SDK loaded this document before the host asked for it. The first open finds that same object
// but reports it as not cached, because the map did not hold it yet. Closing leaves it alive, so
// the test deletes it.
TEST_F(Documents, OneThatOthersLoadedIsAnsweredButNeverDeleted) {
    dravo_api::Array<dravo_api::Handle> handles;
    ASSERT_TRUE(dravo_api::Load(gearbox, handles).Ok());
    auto* document = open(gearbox);
    EXPECT_EQ(document, handles.front().GetObject());
    EXPECT_FALSE(wasCached);
    open(gearbox);
    EXPECT_TRUE(wasCached);
    DRAVO_document_close(document);
    ASSERT_TRUE(handles.front().IsObject());
    delete document;
}

/// The SDK loads the file of a part when an assembly's reference leads into it.
class ReferredDocuments : public Documents {
protected:
    // Both assemblies refer to the same part, so it can be seen whether the second finds what the
    // first one loaded.
    ReferredDocuments() {
        folder.write("part.dravo", documentText("<ProductDef><ProductRevisionView id='p' name='Gear'/></ProductDef>"));
        for (const char* name : {"first.dravo", "second.dravo"}) {
            folder.write(name, documentText("<ProductDef><InstanceGraph><Instance id='i' partRef='part.dravo#p'/>"
                                            "</InstanceGraph></ProductDef>"));
        }
    }

    /// The part that the instance of an assembly leads to, which that assembly's references loaded or found.
    static WeakObject partOf(dravo60::DocumentBase* assembly) {
        // Resolving is what loads the referred file, so calling this helper changes which
        // documents exist.
        DRAVO_part_ref_s part;
        DRAVO_object_resolve_partRef(assembly->ResolveId("i"), &part);
        return WeakObject{part.resolvedObject};
    }

    /// The document that the instance `id` of `assembly` leads into.
    static dravo60::DocumentBase* documentAt(dravo60::DocumentBase* assembly, const std::string& id) {
        DRAVO_part_ref_s part;
        DRAVO_object_resolve_partRef(assembly->ResolveId(id.c_str()), &part);
        return part.resolvedObject ? dravo_api::Cast<dravo60::DocumentBase>(part.resolvedObject->GetDocumentBaseRoot())
                                   : nullptr;
    }

    /// A part `p` named after the file, whose instance `i` leads to the part of `next`, if one is given.
    void writePart(const std::string& name, const std::string& next = {}) {
        const std::string instance = "<Instance id='i' partRef='" + next + ".dravo#p'/>";
        folder.write(
            name + ".dravo",
            documentText("<ProductDef>" + (next.empty() ? "" : "<InstanceGraph>" + instance + "</InstanceGraph>") +
                         "<ProductRevisionView id='p' name='" + name + "'/></ProductDef>"));
    }

    /// The name of a part that `writePart` wrote, or "gone".
    static std::string nameOfPart(const WeakObject& part) {
        // The weak reference answers null once the part is deleted, and the cast then gives null
        // as well.
        const auto* view = dravo_api::Cast<dravo60::ProductRevisionView>(part.Get());
        return view ? std::string{view->GetName().View()} : "gone";
    }
};

// The part outlives the first assembly because the second still refers to it, and goes when that
// one is closed.
TEST_F(ReferredDocuments, GoWithTheLastOpenDocumentThatRefersToThem) {
    auto* first = open(folder.path("first.dravo"));
    const WeakObject part = partOf(first);
    ASSERT_NE(part.Get(), nullptr);
    auto* second = open(folder.path("second.dravo"));
    EXPECT_EQ(partOf(second), part);
    DRAVO_document_close(first);
    EXPECT_NE(part.Get(), nullptr);
    EXPECT_EQ(dravo_api::Cast<dravo60::ProductRevisionView>(part.Get())->GetName(), "Gear");
    DRAVO_document_close(second);
    EXPECT_EQ(part.Get(), nullptr);

    const auto cycle = [&] {
        auto* assembly = open(folder.path("first.dravo"));
        const WeakObject loaded = partOf(assembly);
        DRAVO_document_close(assembly);
        // IsSet tells a part that was loaded and deleted from one that never loaded.
        return loaded.IsSet() && loaded.Get() == nullptr;
    };
    // Repeating the cycle shows that no close leaves something that spoils a later load.
    for (int times = 0; times < 100; ++times) ASSERT_TRUE(cycle()) << times;
}

// Opening the part hands the host the object that the reference had loaded. From then on neither
// close may delete it, not even that of the part itself, so the test does.
TEST_F(ReferredDocuments, StayOnceTheHostHasOpenedOneItself) {
    auto* assembly = open(folder.path("first.dravo"));
    const WeakObject part = partOf(assembly);
    auto* opened = open(folder.path("part.dravo"));
    EXPECT_FALSE(wasCached);
    EXPECT_EQ(opened, part.Get()->GetDocumentBaseRoot());
    DRAVO_document_close(assembly);
    DRAVO_document_close(opened);
    ASSERT_NE(part.Get(), nullptr);
    delete opened;
}

TEST_F(ReferredDocuments, StayWhileADocumentThatTheHostWasGivenLaterRefersToThem) {
    writePart("chain", "mid");
    writePart("mid", "sub");
    writePart("sub");
    auto* chain = open(folder.path("chain.dravo"));
    auto* firstMid = documentAt(chain, "i");
    // Makes the map forget the chain while the objects live on, so that the same reference can
    // later lead to a second mid.
    DRAVO_document_close(nullptr);
    const WeakObject sub = partOf(firstMid);
    // The new resolver knows no mid, so the chain loads another, which the host is then given, and which finds the
    // sub that the first one loaded.
    auto* secondMid = documentAt(chain, "i");
    ASSERT_NE(secondMid, firstMid);
    EXPECT_EQ(open(folder.path("mid.dravo")), secondMid);
    EXPECT_EQ(partOf(secondMid), sub);

    // The sub was loaded through the first mid, but the second one now refers to it and the host
    // holds that one, so it must stay.
    DRAVO_document_close_no_delete(chain);
    EXPECT_EQ(nameOfPart(sub), "sub");
    // The second mid was loaded by a reference, so closing doesn't delete it. Its sub goes only
    // when the test deletes it.
    DRAVO_document_close(secondMid);
    EXPECT_EQ(nameOfPart(sub), "sub");
    delete secondMid;
    EXPECT_EQ(nameOfPart(sub), "gone");
}

// Z leads to y, y to x, and x back to y. The host is given x, so closing z must spare y, which x
// still needs. Deleting x then releases y.
TEST_F(ReferredDocuments, StayWhileADocumentThatTheHostWasGivenRefersBackToThem) {
    writePart("z", "y");
    writePart("y", "x");
    writePart("x", "y");
    auto* z = open(folder.path("z.dravo"));
    const WeakObject y = partOf(z);
    auto* x = documentAt(documentAt(z, "i"), "i");
    EXPECT_EQ(open(folder.path("x.dravo")), x);
    EXPECT_EQ(partOf(x), y);

    DRAVO_document_close(z);
    EXPECT_EQ(nameOfPart(y), "y");
    DRAVO_document_close(x);
    delete x;
    EXPECT_EQ(nameOfPart(y), "gone");
}

// A, b and c refer to each other in a circle that z leads into. Each is still referred to when z
// is closed, so counting references alone would keep all three.
TEST_F(ReferredDocuments, LeaveNoRingOfDocumentsThatHoldEachOther) {
    writePart("z", "a");
    writePart("a", "b");
    writePart("b", "c");
    writePart("c", "a");
    auto* z = open(folder.path("z.dravo"));
    auto* a = documentAt(z, "i");
    auto* c = documentAt(documentAt(a, "i"), "i");
    const std::vector<WeakObject> loaded{WeakObject{a}, WeakObject{documentAt(a, "i")}, WeakObject{c}};
    // Resolving the last reference closes the circle. It must find the a that is already loaded.
    EXPECT_EQ(documentAt(c, "i"), a);
    DRAVO_document_close(z);
    for (const auto& document : loaded) EXPECT_EQ(document.Get(), nullptr);
}

/// Z refers to A, to a hub and to many others, which refer to the hub, as it does to them; A refers to B. The host
/// deletes documents that it was given, so that the SDK's pool may put a later document where an earlier one lay.
class ReusedAddresses : public ReferredDocuments {
protected:
    // Many candidates make it likely that one of them is placed where the deleted document lay.
    static constexpr int others = 64;

    // The hub and the others refer to each other, which gives rings once both directions are
    // resolved. Each instance has the name of its file as id, so documentAt() can follow it by
    // that name.
    ReusedAddresses() {
        std::string instances;
        for (int other = 0; other < others; ++other) {
            instances += instance(nameOf(other));
            folder.write(nameOf(other) + ".dravo", partText(graph(instance("hub"))));
        }
        folder.write("z.dravo", documentText("<ProductDef>" + graph(instance("a") + instance("hub") + instances) +
                                             "</ProductDef>"));
        folder.write("hub.dravo", partText(graph(instances)));
        folder.write("a.dravo", partText(graph(instance("b"))));
        folder.write("b.dravo", partText(""));
    }

    static std::string nameOf(int other) { return "other" + std::to_string(other); }
    static std::string instance(const std::string& name) {
        return "<Instance id='" + name + "' partRef='" + name + ".dravo#p'/>";
    }
    static std::string graph(const std::string& instances) {
        return "<InstanceGraph>" + instances + "</InstanceGraph>";
    }
    static std::string partText(const std::string& more) {
        return documentText("<ProductDef><ProductRevisionView id='p' name='Gear'/>" + more + "</ProductDef>");
    }

    /// Whether a new document may lie where a deleted one lay. Under AddressSanitizer the pool steps aside, and the
    /// sanitizer's allocator uses no address again soon.
    static bool isReusingAddresses() { return __sanitizer_get_current_allocated_bytes == nullptr; }

    /// Opens Z, has the host open A and B and delete B, and follows Z's references into the others until one of them
    /// lands where B lay. Answers that one, or else the first.
    dravo60::DocumentBase* landWhereBLay() {
        z = open(folder.path("z.dravo"));
        a = documentAt(z, "a");
        auto* b = documentAt(a, "b");
        hub = documentAt(z, "hub");
        unopened.emplace_back(hub);
        // The host now holds A and B, so neither belongs in the list of unopened documents.
        EXPECT_EQ(open(folder.path("a.dravo")), a);
        EXPECT_EQ(open(folder.path("b.dravo")), b);
        // Kept as a bare address for comparison, since B itself may not be touched after its
        // deletion.
        const void* whereBLay = b;
        DRAVO_object_delete(b);
        for (int other = 0; other < others; ++other) {
            auto* document = documentAt(z, nameOf(other));
            unopened.emplace_back(document);
            if (document == whereBLay) return document;
        }
        // Finding no reuse is acceptable under the sanitizer alone. The first of the others then
        // stands in, so the tests still run their remaining steps.
        EXPECT_FALSE(isReusingAddresses()) << "No document lies where B lay";
        return documentAt(z, nameOf(0));
    }

    dravo60::DocumentBase* z = nullptr;
    dravo60::DocumentBase* a = nullptr;
    dravo60::DocumentBase* hub = nullptr;
    /// The documents that the references loaded, and that the host has not opened.
    std::vector<WeakObject> unopened;
};

TEST_F(ReusedAddresses, KeepTheDocumentThatTheHostOpenedThere) {
    auto* landed = landWhereBLay();
    // A, whose reference led to the deleted B, goes after another document may have taken B's
    // address. Its end must not affect that newcomer.
    DRAVO_object_delete(a);
    auto* given = open(takeText(DRAVO_document_ask_uri(landed)));
    EXPECT_EQ(given, landed);
    EXPECT_FALSE(wasCached);
    // The host has been given this one, so it must survive, while every document left in the list
    // must go with z.
    std::erase(unopened, WeakObject{given});
    const WeakObject alive{given};
    DRAVO_document_close(z);

    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_EQ(dravo_api::Cast<dravo60::ProductRevisionView>(given->ResolveId("p"))->GetName(), "Gear");
    for (const auto& document : unopened) EXPECT_EQ(document.Get(), nullptr);
    // A reference loaded it, so the close leaves it alive and the test has to delete it.
    DRAVO_document_close(given);
    delete given;
}

// The host deletes one document and opens another, which may get the same address. What was known
// of the first must not be applied to the second, whose reference to the hub has to keep the hub
// alive after z is closed.
TEST_F(ReusedAddresses, KeepWhatADocumentOpenedThereRefersTo) {
    z = open(folder.path("z.dravo"));
    hub = documentAt(z, "hub");
    auto* deleted = documentAt(z, nameOf(0));
    EXPECT_EQ(open(folder.path(nameOf(0) + ".dravo")), deleted);
    const void* whereItLay = deleted;
    DRAVO_object_delete(deleted);
    auto* opened = open(folder.path(nameOf(1) + ".dravo"));
    EXPECT_TRUE(opened == whereItLay || !isReusingAddresses());
    EXPECT_EQ(documentAt(opened, "hub"), hub);
    const WeakObject referred{hub};
    DRAVO_document_close(z);
    EXPECT_NE(referred.Get(), nullptr);
    // This document was loaded by the open itself, so its close deletes it, and with it goes the
    // last holder of the hub.
    DRAVO_document_close(opened);
    EXPECT_EQ(referred.Get(), nullptr);
}

TEST_F(ReusedAddresses, LeaveNoDocumentsThatHoldEachOther) {
    auto* landed = landWhereBLay();
    // The file name without its extension is the id of the instance in the hub that leads here,
    // for example "other5" for other5.dravo.
    const auto name = takeText(DRAVO_document_ask_uri(landed));
    EXPECT_EQ(documentAt(hub, std::filesystem::path{name}.stem().string()), landed);
    DRAVO_object_delete(a);
    // Now the hub and the landed document refer to each other. Closing z must delete both,
    // whatever lay at that address before.
    EXPECT_EQ(documentAt(landed, "hub"), hub);
    DRAVO_document_close(z);
    for (const auto& document : unopened) EXPECT_EQ(document.Get(), nullptr);
}

// Created documents never came from a load, so closing them must not delete them: the unique
// pointers still own them and would delete them again. Null arguments leave the author and the
// context unset rather than empty.
TEST_F(Documents, NewOnesAreEmptyAndBelongToTheCaller) {
    const std::unique_ptr<dravo60::Document> created{DRAVO_document_create()}, made{DRAVO_document_new()};
    const std::unique_ptr<dravo60::DRAVODelta> delta{DRAVO_document_create_delta("Tester", "gearbox.dravo")};
    const std::unique_ptr<dravo60::DRAVODelta> bare{DRAVO_document_create_delta(nullptr, nullptr)};
    for (auto* document : {created.get(), made.get()}) {
        DRAVO_document_close(document);
        EXPECT_EQ(document->NumberOfProductDefs(), 0);
    }
    DRAVO_document_close(delta.get());
    EXPECT_EQ(delta->GetAuthor(), "Tester");
    EXPECT_EQ(delta->GetContext(), "gearbox.dravo");
    EXPECT_FALSE(bare->HasAuthor() || bare->HasContext());
}

TEST_F(Documents, ClosingOneThatIsGoneTouchesNothing) {
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    auto* closed = open(gearbox);
    // From here on the pointer is stale. The second close may compare it but not follow it, and
    // reports it in the log.
    DRAVO_document_close(closed);
    log.clear();
    DRAVO_document_close(closed);
    EXPECT_THAT(log.text(), HasSubstr("DRAVO_document_close: potentially stale document"));

    auto* deleted = open(gearbox);
    // Deleting without a close is the other way to a stale pointer, and gives a different message.
    delete deleted;
    log.clear();
    DRAVO_document_close(deleted);
    EXPECT_THAT(log.text(), HasSubstr("has not been deleted"));
}

TEST_F(Documents, LoadAndCloseAreTraced) {
    // Loaded before tracing begins, so it adds no lines of its own but remains in the map, which
    // explains the one element counted at the end.
    load("");
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    auto* document = open(gearbox);
    open(gearbox);
    // The address is formatted while the document still exists, because it is gone after the
    // close.
    const std::string address = String::Format("%p", static_cast<void*>(document)).GetUTF8();
    DRAVO_document_close_no_delete(document);
    const std::string called = "DRAVO_document_load called with uri \"" + gearbox + "\"\n";
    EXPECT_THAT(
        log.lines(),
        ElementsAre(called, "\tLoaded document " + address + "\n", called, "\tReturn cached document " + address + "\n",
                    "DRAVO_document_close_no_delete: document " + address + "\n\turi = \"" + gearbox + "\"\n",
                    "\tThe document has been removed from the map and deleted\n",
                    "\tThe document map still has 1 elements\n"));
}

// Takes one document that the open loaded and one that the SDK had loaded earlier. Deleting the
// latter must remove its entry, or closing the other would not empty the map.
TEST_F(Documents, OneThatTheHostDeletedLeavesTheMap) {
    auto* owned = open(gearbox);
    const std::string path = folder.write("borrowed.dravo", documentText(""));
    dravo_api::Array<dravo_api::Handle> handles;
    ASSERT_TRUE(dravo_api::Load(path, handles).Ok());
    auto* borrowed = open(path);
    EXPECT_EQ(borrowed, handles.front().GetObject());
    DRAVO_object_delete(borrowed);

    const ScopedDebugToken tracing{"KQDRAVO_load"};
    DRAVO_document_close(owned);
    EXPECT_THAT(log.text(), HasSubstr("The document map is now empty!"));
}

// Each case names the format, the URI, the code to be raised and a part of its text. They range
// from missing and truncated files to a newer schema version and an adapter that throws.
TEST_F(Documents, ABadFileRaisesAndLeavesEverythingSound) {
    install("dravoAdapterSTEP");
    const struct {
        const char* format;
        std::string uri;
        int code;
        const char* text;
    } cases[] = {
        {"DRAVO", folder.path("missing.dravo"), 641128, "File not found"},
        {"DRAVO", folder.write("cut.dravo", "<Document"), 641128, "DRAVO_document_load returning NULL for"},
        {"DRAVO", folder.write("new.dravo", R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema"
                                                         schemaVersion="7.0"/>)"),
         641147, "An SDK Adapter is attempting to load a newer part"},
        {"", folder.write("unclaimed.clay", "document"), 641128, "DRAVO_document_load returning NULL for"},
        {"STEP", folder.path("missing.stp"), 641128, "File not found"},
        {"STEP", folder.write("throws.stp", "locale C.UTF-8\nthrow"), 641128,
         "Exception occurred while invoking dravo_api::Load() with URI"},
        // These two are closed again, which deletes the resolver in the middle of the load.
        {"STEP", folder.write("broken.stp", "document\nerror 4 3 Broken"), 641128, "returning NULL"},
        {"STEP", folder.write("huge.stp", "document\nerror 3 3"), 903, "An SDK Adapter has run out of memory"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.uri);
        // The error is kept as a whole, because both its code and its text are compared.
        const auto error = raisedBy([&] { translateFile(bad.format, bad.uri); });
        EXPECT_EQ(error.askCode(), bad.code);
        EXPECT_THAT(error.what(), HasSubstr(bad.text));
        // Run after every case, so a failure that leaves something behind shows up under the URI
        // that caused it.
        expectSoundState();
    }
}

// The tab in the name must appear as \x09 in the message.
TEST_F(Documents, ALoadThatGivesNothingQuotesTheUriPrintably) {
    raisedBy([&] { open(folder.path("a\tb.dravo")); });
    EXPECT_THAT(log.lines(), testing::Contains("Passing \"" + folder.path("a\\x09b.dravo") +
                                               "\" to dravo_api::Load() produced no Handle objects.\n"));
}

TEST_F(Documents, AFailedSaveRaisesAndKeepsTheDocument) {
    auto* document = open(gearbox);
    const std::string nowhere = folder.path("absent/copy.dravo");
    EXPECT_EQ(raisedCode([&] { DRAVO_document_save_with_config(document, nowhere.c_str(), nullptr); }), 640151);
    EXPECT_THAT(log.text(), HasSubstr("within DRAVO_document_save_with_config() - DRAVO SDK Error: "));
    // The failed save must not remove the document from the map, so opening the same URI answers
    // the same object.
    EXPECT_EQ(open(gearbox), document);
    DRAVO_document_close(document);
    expectSoundState();
}

// Null arguments raise an error instead of being followed.
TEST_F(Documents, NullArgumentsAreInternalErrors) {
    EXPECT_EQ(raisedText([&] { DRAVO_document_load_with_config(nullptr, nullptr, &wasCached); }),
              "NULL URI passed to DRAVO_document_load");
    EXPECT_EQ(raisedCode([] { DRAVO_document_save_with_config(nullptr, "a.dravo", nullptr); }), errorInternal);
}

// The load starts with LC_NUMERIC at "C.UTF-8", which is logged as an assertion, and the script
// then sets the locale to "C" in the middle of it. Afterwards the numeric category stays at "C",
// while the character type is back at what the host had chosen.
TEST_F(Documents, ALoadLeavesTheNumericLocaleAtCAndTheRestAsItWas) {
    install("dravoAdapterSTEP");
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    translate("STEP", "document\nlocale C");
    EXPECT_THAT(log.assertions(), ElementsAre("The value of LC_NUMERIC is \"C.UTF-8\" when it should be \"C\".  "
                                              "This needs to be investigated."));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    // The locale belongs to the whole process, and other tests expect "C".
    std::setlocale(LC_ALL, "C");
}

TEST_F(Documents, OnlyATranslatedOneRecordsItsSource) {
    install("dravoAdapterSTEP");
    const std::string source = folder.write("gear.stp", "document");
    // States the output format outright, as the target is named gear.copy.
    dravo_api::Configuration asXml;
    asXml.Set("format", "DRAVO");
    DRAVO_document_save_with_config(translateFile("STEP", source), folder.path("gear.copy").c_str(), &asXml);
    EXPECT_FALSE(resolverAllowsFormat("STEP"));
    // The copy is loaded from its text, and yet it answers the path of the STEP file, so the
    // source must have been saved within it.
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(loadText(folder.read("gear.copy")))), source);

    // Files in the native format get no such attribute, even with an upper-case extension.
    for (const char* name : {"a.XML", "a.dravo"}) {
        EXPECT_EQ(loadFile(folder.write(name, documentText("")))->NumberOfAttributes(), 0) << name;
    }
}

TEST_F(Documents, AThousandLoadsDoNotGrowTheProcess) {
    const auto loadAndClose = [this](int times) {
        while (times-- > 0) DRAVO_document_close(open(gearbox));
    };
    // The first ten loads let one-time allocations happen before the measurement.
    loadAndClose(10);
    const auto before = heapBytesInUse();
    loadAndClose(1000);
    // A thousand loads may add 1000 bytes in total, so a leak of even two bytes per load would
    // fail.
    EXPECT_LE(heapBytesInUse(), before + 1000);
}

}  // namespace
