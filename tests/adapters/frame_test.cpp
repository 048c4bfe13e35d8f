/*
 * Tests what the adapters have in common: registration, the answer to incomplete requests, the
 * refusal of unusable inputs, and the trace. Some tests go through resolve and so through the
 * whole SDK. Others fetch an adapter by its format name and call Process with a request built by
 * hand, which reaches cases that a normal resolution would not produce.
 */
#include "adapters/adapter_fixture.h"
#include "kqdravo/adapters.h"

namespace {

using namespace dravo_adapter;
using namespace dravo_api;
using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;

using Frame = AdapterTest;

TEST_F(Frame, EachAdapterIsRegisteredWithItsProperties) {
    // Each list is format, description, file extensions and load reuse, in the order in which the
    // check below reads the properties. The first entry also serves as the name to look the
    // adapter up by.
    const std::pair<PluginDescriptor*, Texts> cases[] = {
        {KQPrtAdapter::GetStaticPluginDescriptor(), {"KQPrt", "VZ part", "prt;", ""}},
        {KQZJRepresentation::GetStaticPluginDescriptor(), {"ZJ", "Tarvex Format", "zjt_txt;z_t;zjt_bin;z_b", "FILE"}},
        {KQCGMAdapter::GetStaticPluginDescriptor(), {"CGM", "CGM Format", "cgm", ""}},
        {KQBexaCGMAdapter::GetStaticPluginDescriptor(), {"BexaCGM", "Bexa CGM Format", "cgm", ""}},
        {KQYRNRepresentation::GetStaticPluginDescriptor(), {"BexaYRN", "BexaYRN Format", "yrn", ""}},
        {KQZWDOCAdapter::GetStaticPluginDescriptor(), {"ZW", "Datrova Item", "", ""}},
        {KQVZMIGPRTAdapter::GetStaticPluginDescriptor(), {"VZMGPRT", "VZ Migrated Part", "", ""}},
        {NGIDDOCAdapter::GetStaticPluginDescriptor(), {"NGID", "PS Occurrence Thread List", "", ""}},
        {VZTagDOCAdapter::GetStaticPluginDescriptor(), {"VZTag", "VZTag Format", "", ""}},
    };
    for (const auto& [descriptor, expected] : cases) {
        EXPECT_EQ(PluginDescriptor::GetInstance(PluginTypeAdapter, expected[0])->GetPluginDescriptor(), descriptor);
        Configuration properties;
        descriptor->GetProperties(properties);
        const auto value = [&](const char* key) { return std::string{properties.GetValue(key).View()}; };
        EXPECT_EQ((Texts{value("FORMAT"), value("DESCRIPTION"), value("FILE_EXTENSIONS"), value("LOAD_REUSE")}),
                  expected);
    }
}

TEST_F(Frame, ARequestWithoutItsSlotsIsLeftUnansweredAndAnotherOperationGoesToTheSdk) {
    for (const char* format : {"KQPrt", "ZJ", "CGM", "BexaYRN"}) {
        Plugin* adapter = PluginDescriptor::GetInstance(PluginTypeAdapter, format);
        // Runs one past the last operation, so that a number the adapter does not know is covered
        // too.
        for (int operation = 0; operation <= DRAVO_OP_ADAPTER_TERMINATE + 1; ++operation) {
            Result result;
            // The request is a temporary that lasts until this statement ends, which is long
            // enough for Process. It has a slot for the result but none for handles or a control
            // string.
            adapter->Process(&PluginProcessData{operation}.Set(PluginDataResult, &result));
            // Export is the one operation that must leave an error; the others, the unknown one
            // included, leave the result as it was.
            EXPECT_EQ(result.Ok(), operation != DRAVO_OP_ADAPTER_EXPORT) << format << ' ' << operation;
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(Frame, AReadingAdapterAtTheOutermostLevelAnswersNothing) {
    // Nothing stands before the '#', so the adapter is the first level and has no file or handle
    // to read from. The outcome is neither a handle nor an error.
    for (const char* uri : {"#DRAVO(ZJ-doc/body)", "#DRAVO(CGM-doc)", "#DRAVO(BexaYRN-doc)", "#DRAVO(VZMGPRT-doc)"}) {
        const Resolution found = resolve(uri);
        EXPECT_THAT(found.formats(), IsEmpty()) << uri;
        EXPECT_THAT(found.errors(), IsEmpty()) << uri;
    }
}

TEST_F(Frame, LocateRefusesWhatItCannotStartFrom) {
    // Goes straight to Process, as the SDK is not expected to pass on such inputs. The slots hold
    // pointers to the arguments, which outlive the call.
    const auto locate = [](const char* format, const Handles& inputs, const String& control) {
        Resolution found;
        PluginDescriptor::GetInstance(PluginTypeAdapter, format)
            ->Process(&PluginProcessData{DRAVO_OP_ADAPTER_LOCATE}
                           .Set(PluginDataResult, &found.result)
                           .Set(PluginDataHandles, &inputs)
                           .Set(PluginDataControlString, &control)
                           .Set(PluginDataLocatedHandles, &found.handles));
        return found.errors();
    };
    // Has the format of a tag but no data, so it gets past a check for missing handles and has to
    // be caught by the check of the tag itself.
    const Handle nullTag{nullptr, "TAG"};
    EXPECT_THAT(locate("ZJ", {}, ""), ElementsAre("KQZJRepresentation: Control string not defined in LocateObjects"));
    EXPECT_THAT(locate("ZJ", {nullTag}, "body"), ElementsAre("Unrecognized handle format TAG"));
    EXPECT_THAT(locate("KQPrt", {}, "ZJ/B1"), ElementsAre("KQPrtAdapter: No handles were provided to locateObjects"));
    // Two null tags still give a single error.
    EXPECT_THAT(locate("KQPrt", {nullTag, nullTag}, "ZJ/B1"),
                ElementsAre("KQPrtAdapter: ControlString::Interpret() passed a NULL_TAG"));
    EXPECT_THAT(locate("VZMGPRT", {}, "origin"),
                ElementsAre("KQVZMIGPRTAdapter: No handles were provided to locateObjects"));
    EXPECT_THAT(locate("VZMGPRT", {nullTag}, "origin"), ElementsAre("KQVZMIGPRTAdapter: Handle is not a part tag"));
    EXPECT_THAT(locate("VZTag", {}, "face"), ElementsAre("VZTagDOCAdapter: No handles were provided to LocateObjects"));
    EXPECT_THAT(locate("VZTag", {nullTag}, "face"), ElementsAre("VZTagDOCAdapter: Handle is not a tag"));
}

TEST_F(Frame, TheTraceNamesEachOperation) {
    const std::string file = folder.write("loose.z_t", looseBodies);
    // Stays in force to the end of the test, so it covers both calls to resolve.
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    resolve(file + "#DRAVO(ZJ-doc/body)");
    // Only the end of the log is compared, so what was written before the load step does not
    // matter. The 4 elements are the bodies of the file, which the load step hands to the locate
    // step.
    EXPECT_THAT(log.text(), testing::EndsWith("ZJ adapter invoked with DRAVO_OP_ADAPTER_LOAD operation.\n"
                                              "ZJ adapter leaving DRAVO_OP_ADAPTER_LOAD operation.\n"
                                              "ZJ adapter invoked with DRAVO_OP_ADAPTER_LOCATE operation.\n"
                                              "    Control string - \"body\"\n"
                                              "    Input Handle array has 4 elements\n"
                                              "ZJ adapter leaving DRAVO_OP_ADAPTER_LOCATE operation.\n"));

    log.clear();
    resolve(file + "#DRAVO(ZJ-doc/body[@name='a\tb'])");
    // The tab in the name must appear as the four characters \x09, so that a control character in
    // a reference cannot disturb the lines of the log.
    EXPECT_THAT(log.lines(), testing::Contains("    Control string - \"body[@name='a\\x09b']\"\n"));
}

}  // namespace
