#include <clocale>
#include <memory>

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
    bool wasCached = true;
};

TEST_F(Documents, AreLoadedOnceSavedAndDeletedOnClose) {
    auto* document = open(gearbox);
    EXPECT_FALSE(wasCached);
    EXPECT_EQ(open(dataFile("../data/gearbox.dravo")), document);
    EXPECT_TRUE(wasCached);

    document->SetAuthor("Tester");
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
    DRAVO_document_close(nullptr);
    auto* second = open(gearbox);
    EXPECT_NE(second, first);
    EXPECT_FALSE(wasCached);
    DRAVO_document_close_no_delete(second);
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(first)), gearbox);
}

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
    ReferredDocuments() {
        folder.write("part.dravo", documentText("<ProductDef><ProductRevisionView id='p' name='Gear'/></ProductDef>"));
        for (const char* name : {"first.dravo", "second.dravo"}) {
            folder.write(name, documentText("<ProductDef><InstanceGraph><Instance id='i' partRef='part.dravo#p'/>"
                                            "</InstanceGraph></ProductDef>"));
        }
    }

    /// The part that the instance of an assembly leads to, which that assembly's references loaded or found.
    static WeakObject partOf(dravo60::DocumentBase* assembly) {
        DRAVO_part_ref_s part;
        DRAVO_object_resolve_partRef(assembly->ResolveId("i"), &part);
        return WeakObject{part.resolvedObject};
    }
};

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
        return loaded.IsSet() && loaded.Get() == nullptr;
    };
    for (int times = 0; times < 100; ++times) ASSERT_TRUE(cycle()) << times;
}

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
    DRAVO_document_close(closed);
    log.clear();
    DRAVO_document_close(closed);
    EXPECT_THAT(log.text(), HasSubstr("DRAVO_document_close: potentially stale document"));

    auto* deleted = open(gearbox);
    delete deleted;
    log.clear();
    DRAVO_document_close(deleted);
    EXPECT_THAT(log.text(), HasSubstr("has not been deleted"));
}

TEST_F(Documents, LoadAndCloseAreTraced) {
    load("");
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    auto* document = open(gearbox);
    open(gearbox);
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
        const auto error = raisedBy([&] { translateFile(bad.format, bad.uri); });
        EXPECT_EQ(error.askCode(), bad.code);
        EXPECT_THAT(error.what(), HasSubstr(bad.text));
        expectSoundState();
    }
}

TEST_F(Documents, AFailedSaveRaisesAndKeepsTheDocument) {
    auto* document = open(gearbox);
    const std::string nowhere = folder.path("absent/copy.dravo");
    EXPECT_EQ(raisedCode([&] { DRAVO_document_save_with_config(document, nowhere.c_str(), nullptr); }), 640151);
    EXPECT_THAT(log.text(), HasSubstr("within DRAVO_document_save_with_config() - DRAVO SDK Error: "));
    EXPECT_EQ(open(gearbox), document);
    DRAVO_document_close(document);
    expectSoundState();
}

TEST_F(Documents, NullArgumentsAreInternalErrors) {
    EXPECT_EQ(raisedText([&] { DRAVO_document_load_with_config(nullptr, nullptr, &wasCached); }),
              "NULL URI passed to DRAVO_document_load");
    EXPECT_EQ(raisedCode([] { DRAVO_document_save_with_config(nullptr, "a.dravo", nullptr); }), errorInternal);
}

TEST_F(Documents, ALoadLeavesTheNumericLocaleAtCAndTheRestAsItWas) {
    install("dravoAdapterSTEP");
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    translate("STEP", "document\nlocale C");
    EXPECT_THAT(log.assertions(), ElementsAre("The value of LC_NUMERIC is \"C.UTF-8\" when it should be \"C\".  "
                                              "This needs to be investigated."));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    std::setlocale(LC_ALL, "C");
}

TEST_F(Documents, OnlyATranslatedOneRecordsItsSource) {
    install("dravoAdapterSTEP");
    const std::string source = folder.write("gear.stp", "document");
    dravo_api::Configuration asXml;
    asXml.Set("format", "DRAVO");
    DRAVO_document_save_with_config(translateFile("STEP", source), folder.path("gear.copy").c_str(), &asXml);
    EXPECT_FALSE(resolverAllowsFormat("STEP"));
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(loadText(folder.read("gear.copy")))), source);

    for (const char* name : {"a.XML", "a.dravo"}) {
        EXPECT_EQ(loadFile(folder.write(name, documentText("")))->NumberOfAttributes(), 0) << name;
    }
}

TEST_F(Documents, AThousandLoadsDoNotGrowTheProcess) {
    const auto loadAndClose = [this](int times) {
        while (times-- > 0) DRAVO_document_close(open(gearbox));
    };
    loadAndClose(10);
    const auto before = heapBytesInUse();
    loadAndClose(1000);
    EXPECT_LE(heapBytesInUse(), before + 1000);
}

}  // namespace
