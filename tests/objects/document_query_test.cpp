/*
 * Tests three questions about a document: which code its author text stands for, which part it
 * describes and where it came from. Each test loads small documents from inline text and compares
 * the answers, mostly by table. The texts returned are taken over with takeText.
 */
#include "objects/object_fixture.h"

namespace {

using namespace kqtest;
using DocumentQueries = ModuleTest;

TEST_F(DocumentQueries, TheAuthorTextDecidesTheCode) {
    dravo60::Document* document = load("");
    char* text = nullptr;
    EXPECT_EQ(DRAVO_document_ask_author(document, &text), 0);
    EXPECT_EQ(takeText(text), "none");
    // Both arguments may be null: no document gives 0, and a null text means that only the code is
    // wanted.
    EXPECT_EQ(DRAVO_document_ask_author(nullptr, nullptr), 0);

    // Code 2 is for text that matches nothing else. Case counts, as "vz 12" gives 2 but "VZ 12"
    // gives 5. Some names must match in full, so "QN Adapters" is not 8, and "VZ Bexa 9" gives 2
    // despite its beginning.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"unset", 0},
        {"VZ Bexa 9", 2},
        {"BEXA 4", 2},
        {"vz 12", 2},
        {"QY 2020", 3},
        {"KQR ZJ Adapter", 4},
        {"KQR ZJ Adapter 2", 2},
        {"VZ 12", 5},
        {"KQR/QY SW Adapter", 6},
        {"CATV5 R20", 7},
        {"QN Adapter", 8},
        {"QN Adapters", 2},
        {"Elysium 1", 9},
        {"STEP AP242", 10},
        {"3MF 1", 11},
        {"Wavefront OBJ Adapter 1", 12},
        {"IFC4", 13},
    };
    for (const auto& [author, code] : cases) {
        document->SetAuthor(author);
        EXPECT_EQ(DRAVO_document_ask_author(document, nullptr), code) << author;
        DRAVO_document_ask_author(document, &text);
        EXPECT_EQ(takeText(text), author);
    }
}

TEST_F(DocumentQueries, ThePartIsThatOfTheRootInstanceOrElseTheFirst) {
    const auto graphWithRoot = [](const std::string& root) {
        return R"(<ProductDef><Part id="outside"/><InstanceGraph rootRefs=")" + root + R"(">
                    <Part id="first"/><Part id="part"/><ProductRevisionView id="view"/>
                    <Instance id="ofPart" partRef="#part"/><Instance id="ofView" partRef="#view"/><Instance id="bare"/>
                  </InstanceGraph></ProductDef>)";
    };
    // The first root reference that resolves decides. "absent ofPart" skips the missing one and
    // finds "part", but "bare ofPart" stops at an instance without a part and falls back to the
    // graph's first. A part outside counts only if there is no graph, so an empty graph gives
    // null.
    const std::pair<std::string, const char*> cases[] = {
        {graphWithRoot("ofPart bare"), "part"},
        {graphWithRoot("ofView"), "first"},
        {graphWithRoot("bare ofPart"), "first"},
        {graphWithRoot("part"), "first"},
        {graphWithRoot("absent"), "first"},
        {graphWithRoot("absent ofPart"), "part"},
        {R"(<ProductDef><Part id="outside"/></ProductDef>)", "outside"},
        {R"(<ProductDef><Part id="outside"/><InstanceGraph/></ProductDef>)", nullptr},
        {"", nullptr},
    };
    for (const auto& [content, id] : cases) {
        Object* part = DRAVO_document_ask_part(load(content));
        EXPECT_EQ(part, id ? byId(id) : nullptr) << content;
    }
}

TEST_F(DocumentQueries, TheUriIsTheRecordedSourceOrElseTheFileEvenAfterAClose) {
    dravo60::Document* plain = load("");
    dravo60::Document* translated =
        load(R"(<UserData type="KQDRAVO_INTERNAL"><UserValue title="URI" value="/cad/gear.stp"/></UserData>)");
    // Opening and closing a third document shows that the answers for the other two do not depend
    // on the latest one.
    close(load(""));
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(plain)), folder.path("document1.dravo"));
    EXPECT_EQ(takeText(DRAVO_document_ask_uri(translated)), "/cad/gear.stp");

    // It was neither loaded from a file nor given a recorded source, so there is no URI to report.
    dravo60::Document* unsaved = DRAVO_document_create();
    EXPECT_EQ(DRAVO_document_ask_uri(unsaved), nullptr);
    EXPECT_EQ(DRAVO_document_ask_uri(nullptr), nullptr);
    DRAVO_object_delete(unsaved);
}

}  // namespace
