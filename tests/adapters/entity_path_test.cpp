/*
 * Tests how the path after "ZJ-doc/" picks bodies, faces, edges and vertices. Most tests write a
 * small model file, resolve one path against it and compare the names found or the error. Others
 * keep a copy of the located record and resolve it again after bodies were deleted or with a
 * context that moves its start. The last two put handlers of their own in place of the predicates.
 */
#include "adapters/adapter_fixture.h"

namespace {

using namespace kqtest;
using KQR::Dravo::ZJRepContext;
using KQR::Dravo::ZJRepHandle;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* notFound = "Failed to resolve context";

class EntityPath : public AdapterTest {
protected:
    // The counter gives each call a file of its own, "1.z_t", then "2.z_t", so no two calls in a
    // test refer to the same file.
    Resolution locate(const std::string& path, const char* stream = looseBodies) {
        return resolve(folder.write(std::to_string(++files_) + ".z_t", stream) + "#DRAVO(ZJ-doc/" + path + ")");
    }

private:
    int files_ = 0;
};

TEST_F(EntityPath, SelectsByIndexIdentifierNameAndAttribute) {
    // Indices start at 0, so '1' is the second body. Without a body predicate the search covers
    // all bodies, which is why id 17 gives both "top" and "skin". The fifth case shows that quotes
    // may be left out, that FACE and ID may be in capitals, and that a second bracket has no
    // effect. '8e-1' shows that a real attribute is compared as a number, not as text.
    const std::pair<const char*, Texts> cases[] = {
        {"body", {"Plate", "Foil", "Pins", "Pins"}},
        {"body[@index='1']", {"Foil"}},
        {"body[@index='3']/face", {"second"}},
        {"body[@name='Foil']/face", {"skin"}},
        {"body/face[@id='17']", {"top", "skin"}},
        {"body[@index='0']/FACE[@ID=17][ignored]", {"top"}},
        {"edge[@id='17']", {"rim"}},
        {"body/edge", {"rim"}},
        {"face[@id='0']", {"bottom"}},
        {"body[@index='3']/face[@id='2']", {"second"}},
        {"face/face[@id='18']", {"left side"}},
        {"vertex/vertex", {"corner"}},
        {"face[@name='left side']", {"left side"}},
        {"face[@finish='ground']", {"top", "left side"}},
        {"face[@passes='3']", {"top"}},
        {"face[@roughness='8e-1']", {"top"}},
    };
    for (const auto& [path, names] : cases) EXPECT_EQ(locate(path).names(), names) << path;
    EXPECT_TRUE(log.empty());
}

TEST_F(EntityPath, AnIndexCountsEachBodyOfAnAssemblyOnceDepthFirst) {
    EXPECT_THAT(locate("body[@index='0']", cartAssembly).names(), ElementsAre("Frame"));
    EXPECT_THAT(locate("body[@index='1']/face", cartAssembly).names(), ElementsAre("tread"));
    // This is the lookup that would notice a body counted twice: with two bodies, index 2 must
    // find nothing.
    EXPECT_THAT(locate("body[@index='2']", cartAssembly).errors(), ElementsAre(notFound));
}

TEST_F(EntityPath, AnIndexNeverMovesToAnotherBodyWhenOneIsDeleted) {
    // Copied out, because the Resolution is a temporary that ends with this statement.
    const ZJRepHandle record = locate("body[@index='1']").record();
    const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
    WV_ENTITY_delete(1, &bodies[0]);
    // Foil had index 1 and is now the first body left. A lookup that counted anew would give the
    // body after it.
    EXPECT_THAT(kernelNames(record.resolve(nullptr)), ElementsAre("Foil"));
    WV_ENTITY_delete(1, &bodies[1]);
    EXPECT_THAT(record.resolve(nullptr), IsEmpty());
}

TEST_F(EntityPath, APathThatFindsNothingIsAnError) {
    // These are well formed but fit nothing, hence code 516 and not the 3 of a malformed path.
    // '-1' is a number but no index, and 'Top' is not 'top', as names are compared with their
    // case.
    for (const char* path : {"body[@index='4']", "body[@index='-1']", "BODY[@index='0']", "face[@name='Top']",
                             "face[@unknown='1']", "face/edge", "shell", "body[@index='2']/face[@id='2']"}) {
        const Resolution found = locate(path);
        EXPECT_THAT(found.errors(), ElementsAre(notFound)) << path;
        EXPECT_EQ(found.result.GetCode(), 516);
        EXPECT_THAT(found.formats(), IsEmpty());
    }
}

TEST_F(EntityPath, AValueThatIsNoNumberMatchesNothing) {
    for (const char* path : {"body[@index='x']", "face[@id='x']", "face[@passes='x']", "face[@roughness='x']"}) {
        // The assertion must come exactly once per path, so those of the path before have to go.
        log.clear();
        EXPECT_THAT(locate(path).errors(), ElementsAre(notFound)) << path;
        EXPECT_THAT(log.assertions(), ElementsAre(testing::StartsWith("Could not convert \"x\" into a"))) << path;
    }
}

TEST_F(EntityPath, AMalformedComponentIsRefused) {
    // Among the refused are a predicate without '@', one with no value or an empty one, an '='
    // inside the quotes, and a bracket or quote left open.
    for (const char* path : {"body//face", "[]", "face[id='17']", "face[@id]", "face[@id='']", "face[@name='a=b']",
                             "body/face[", "body/face[@id='1"}) {
        const Resolution found = locate(path);
        EXPECT_THAT(found.errors(), ElementsAre("KQZJRepresentation: Invalid or incomplete reference specified"))
            << path;
        EXPECT_EQ(found.result.GetCode(), 3);
    }
}

TEST_F(EntityPath, AContextMovesTheStartOfACopiedRecord) {
    const ZJRepHandle record = locate("face[@id='17']").record();
    // Taken before the other parts are received, so that the list holds the bodies of the file
    // only.
    const std::vector<int> inputs = KQR::Model::kernelEntities(kernel::bodyClass);
    releaseHandles();
    // Both bodies have a face 17 under a different name, so the name found tells from which body
    // the path started.
    const auto others = KQR::Model::receiveParts("T\nbody a\nface 17 name=mapped\nbody b\nface 17 name=entry\nend");
    const int mapped = others[0];
    const ZJRepContext::StartEntry entry{static_cast<std::uint32_t>(others[1])};

    // An empty context leaves the record's own bodies as the start, and an entry replaces them.
    // Mapping two of the bodies wins over the entry, but a pair for an unknown body does not, nor
    // does one fitting pair among four. An entry that does not exist finds nothing.
    const std::pair<ZJRepContext, Texts> cases[] = {
        {{{}, {}}, {"top", "skin"}},
        {{{entry}, {}}, {"entry"}},
        {{{entry}, {{inputs[0], mapped}, {inputs[1], mapped}}}, {"mapped"}},
        {{{entry}, {{-1, mapped}}}, {"entry"}},
        {{{entry}, {{inputs[0], mapped}, {-1, mapped}, {-2, mapped}, {-3, mapped}}}, {"entry"}},
        {{{{999999}}, {}}, {}},
    };
    for (const auto& [context, names] : cases) EXPECT_EQ(kernelNames(record.resolve(&context)), names);
    // Resolving with a context must leave the entities that the record already holds as they were.
    EXPECT_THAT(kernelNames(record.getEntities()), ElementsAre("top", "skin"));
}

/// [@pick='last'] selects the last candidate of each body.
bool pick(const char* value, const int* entities, int count, const ZJRepContext*, int* outCount, int** outEntities) {
    // Without this check for 0, `count - 1` would index before the first entity.
    if (std::string_view{value} != "last" || count == 0) return false;
    *outEntities = static_cast<int*>(SM_alloc(sizeof(int)));
    **outEntities = entities[count - 1];
    *outCount = 1;
    return true;
}

TEST_F(EntityPath, AHandlerTakesOverAPredicateUntilItIsRemoved) {
    DRAVO_register_zj_rep_attribute_handler("Name", pick);
    // One name for each of the four bodies, since the handler is called with the candidates of one
    // body at a time.
    EXPECT_THAT(locate("face[@name='last']").names(), ElementsAre("left side", "skin", "first", "second"));
    // The handler declines 'top', and the built-in comparison of names does not step in for it.
    EXPECT_THAT(locate("face[@name='top']").errors(), ElementsAre(notFound));

    // Registered as "Name", used as "name" and removed as "NAME": case does not matter. Removing a
    // name that was not registered does nothing.
    DRAVO_remove_zj_rep_attribute_handler("NAME");
    DRAVO_remove_zj_rep_attribute_handler("never registered");
    EXPECT_THAT(locate("face[@name='top']").names(), ElementsAre("top"));
}

TEST_F(EntityPath, AHandlerRunsInTheBodysPartAndItsExceptionBecomesAnError) {
    const Gearbox host{folder};
    // Static, so that the lambda can set it without a capture; only a lambda without captures
    // converts to a plain function pointer.
    static tag_t workPartInHandler;
    DRAVO_register_zj_rep_attribute_handler("fail", [](auto...) -> bool {
        workPartInHandler = CONTEXT_ask_work_part();
        throw 1;
    });
    const Resolution found = resolve(folder.path("gear.prt") + "#DRAVO(KQPrt-doc/transient/ZJ/B" +
                                     std::to_string(host.body) + "/ZJ-doc/nothing[@fail='1'])");
    DRAVO_remove_zj_rep_attribute_handler("fail");

    EXPECT_THAT(found.errors(), ElementsAre("KQZJRepHandler: Exception in handler", notFound));
    EXPECT_EQ(workPartInHandler, host.gear);
    // The work part has to be put back even though the handler left by an exception.
    EXPECT_EQ(CONTEXT_ask_work_part(), host.assembly);
}

}  // namespace
