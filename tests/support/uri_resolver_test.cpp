/*
 * Checks which references the module's resolver lets the SDK follow, judged by a format name and
 * by the list of URIs allowed for loading. The first three tests question the resolver directly,
 * while the last sees its answer through the construction geometry of a loaded document. The
 * allowed list belongs to no single document, and the fixture's final
 * `DRAVO_document_close(nullptr)` clears it for the next test.
 */
#include "dravo60/dravo60.h"
#include "testing/module.h"
#include "testing/resolver.h"

namespace {

using namespace kqtest;
using Resolver = ModuleTest;

TEST_F(Resolver, AllowsTheDefaultFormatsInAnyCase) {
    for (const char* format : {"eZJ", "DRAVO", "ZW", "VZMGPRT", "KQPrt", "kqprt"}) {
        EXPECT_TRUE(resolverAllowsFormat(format)) << format;
    }
    // "ZJ" is contained in "eZJ" and "KQPrt2" begins with "KQPrt", so these fail unless the whole
    // name is compared.
    for (const char* format : {"ZJ", "QN", "STEP", "KQPrt2"}) EXPECT_FALSE(resolverAllowsFormat(format)) << format;
}

// A Representation is judged by its own format: "body" is refused even for a plain reference, and
// "odd" passes even with one that names ZJ. For "part", which has no format, the reference
// decides.
TEST_F(Resolver, TheHolderDecidesWhichFormatCounts) {
    load(R"(<ProductDef><ProductRevisionView id="part">
              <Representation id="body" format="ZJ"/> <Representation id="odd" format="eZJ"/>
            </ProductRevisionView></ProductDef>)");
    const dravo_api::Pointer allowed{"a.dravo#id"};
    const dravo_api::Pointer refused{"a.z_t#DRAVO(ZJ-doc)"};
    EXPECT_TRUE(resolverAllows(byId("part"), &allowed));
    EXPECT_FALSE(resolverAllows(byId("part"), &refused));
    EXPECT_FALSE(resolverAllows(byId("body"), &allowed));
    EXPECT_TRUE(resolverAllows(byId("odd"), &refused));
    EXPECT_TRUE(resolverAllows(nullptr, &refused));
    EXPECT_TRUE(resolverAllows(nullptr, nullptr));
}

TEST_F(Resolver, AllowedURIsAreComparedByFragmentOnly) {
    const struct {
        std::vector<const char*> allowed;
        const char* uri;
        bool expected;
    } cases[] = {
        {{"a.xml#id1"}, "b.xml#id1", true},
        {{"a.xml#id1"}, "a.xml#id2", false},
        {{"a.xml#id1"}, "a.xml", true},
        {{"a.xml#id2", "a.xml#id3"}, "a.xml#id3", true},
        {{"a.xml#id2"}, "a.xml#id3", false},
        {{"a.xml#id1", "b.xml"}, "a.xml#id2", true},
        {{}, "a.xml#id2", true},
    };
    for (const auto& [allowed, uri, expected] : cases) {
        // Each call replaces the earlier list: "id3" passes in the fourth case and is refused in
        // the fifth.
        DRAVO_document_set_allowed_uri_for_load(allowed.data(), static_cast<int>(allowed.size()));
        EXPECT_EQ(resolverAllows(uri), expected) << uri << " with " << testing::PrintToString(allowed);
    }
}

TEST_F(Resolver, ARefusedReferenceIsFollowedAfterAClearOrAnyClose) {
    folder.write("library.dravo", documentText(R"(<ProductDef id="shape"/>)"));
    void (*const resets[])() = {DRAVO_document_clear_allowed_uri, [] { DRAVO_document_close(nullptr); }};
    for (const auto reset : resets) {
        auto* document = load(R"(<ProductDef><ProductRevisionView geometryRefs="library.dravo#shape"/></ProductDef>)");
        const char* other = "library.dravo#other";
        DRAVO_document_set_allowed_uri_for_load(&other, 1);
        EXPECT_EQ(DRAVO_document_ask_construction_geometry(document), nullptr);
        reset();
        // The same document is asked again, so a refusal must not be remembered as a final answer.
        EXPECT_NE(DRAVO_document_ask_construction_geometry(document), nullptr);
    }
}

}  // namespace
