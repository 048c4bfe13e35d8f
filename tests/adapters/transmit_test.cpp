#include "adapters/adapter_fixture.h"

namespace {

using namespace dravo_api;
using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string endOfHeader = "**END_OF_HEADER" + std::string(65, '*');
const std::string oneBody = "\nbody a name=A\nend\n";

class Transmit : public AdapterTest {
protected:
    Resolution receive(const std::string& stream) {
        releaseHandles();
        KQR::Model::reset();
        log.clear();
        return resolve(folder.write("stream.z_t", stream));
    }
};

TEST_F(Transmit, TheFormatLetterIsFoundBehindAnyHeader) {
    const std::string starts[] = {"T",
                                  " \t\r\nB",
                                  "P",
                                  endOfHeader + "T",
                                  "**PART1;" + std::string(3000, 'B') + "\n" + endOfHeader + "\r\nT",
                                  "**PART1;*" + endOfHeader + "\nB"};
    for (const std::string& start : starts) {
        EXPECT_THAT(receive(start + oneBody).formats(), ElementsAre("ZJBODY")) << start;
        EXPECT_THAT(liveKernelNames(), ElementsAre("A"));
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(Transmit, ABadStreamGivesTheKernelsErrorAndLeavesNothingChanged) {
    const auto unidentified = [](const std::string& shown) {
        return std::vector{"Unable to identify the transmit format '" + shown + "'"};
    };
    struct Case {
        std::string stream;
        int error;
        std::vector<std::string> assertions;
    };
    const Case cases[] = {{"", kernel::damagedStream, {}},
                          {" \r\n\t\n", kernel::damagedStream, {}},
                          {"T\n", kernel::damagedStream, {}},
                          {"T\nbody a\nface 1", kernel::damagedStream, {}},
                          {"T\nassembly a\ninstance a\nend", kernel::undefinedPart, {}},
                          {"X" + oneBody, kernel::wrongFormat, unidentified("X")},
                          {" \x01" + oneBody, kernel::wrongFormat, unidentified("\\x01")},
                          {std::string{"\0T", 2} + oneBody, kernel::wrongFormat, unidentified("\\x00")},
                          {"\x7F" + oneBody, kernel::wrongFormat, unidentified("\\x7F")},
                          {"\xC3\xA9" + oneBody, kernel::wrongFormat, unidentified("\\xC3")},
                          {"**no end\nT" + oneBody, kernel::damagedStream, unidentified("\\x00")}};
    for (const auto& [stream, error, assertions] : cases) {
        const Resolution found = receive(stream);
        EXPECT_EQ(found.result.GetCode(), 820000 + error) << testing::PrintToString(stream);
        EXPECT_THAT(found.errors(), ElementsAre(testing::HasSubstr("transmit stream")));
        EXPECT_THAT(found.formats(), IsEmpty());
        EXPECT_THAT(liveKernelNames(), IsEmpty());
        EXPECT_EQ(log.assertions(), assertions) << testing::PrintToString(stream);
        EXPECT_EQ(vkierr, KI_raise_errors);
        EXPECT_FALSE(KI__set_ignore_mild_errors(false));
    }
}

TEST_F(Transmit, AKernelThatRaisesIsLeftAsItWas) {
    const std::string file = folder.write("stream.z_t", "T\nbody a\nface 1\npiece\npiece\nbody b\npiece\nend");
    constexpr int madeByReceiving = 3;
    for (int room = 0; room < madeByReceiving + 3; ++room) {
        SCOPED_TRACE(room);
        KQR::Model::limitNewKernelEntities(room);
        const int code = room < madeByReceiving ? resolve(file).result.GetCode() : raisedCode([&] { resolve(file); });
        EXPECT_EQ(code, errorOutOfMemory);
        EXPECT_THAT(liveKernelNames(), IsEmpty());
        EXPECT_THAT(liveKernelNames(kernel::faceClass), IsEmpty());
        EXPECT_EQ(vkierr, KI_raise_errors);
        EXPECT_FALSE(KI__set_ignore_mild_errors(false));
    }
}

TEST_F(Transmit, AnUndoWithdrawsItsOwnRecordsAndNoSuccessorAtTheirAddress) {
    const Gearbox host{folder};
    const std::string file = folder.write("loose.z_t", looseBodies);
    const auto mark = KQR::Model::setUndoMark();
    resolve(file);
    releaseHandles();
    Array<Handle> successors;
    for (int i = 0; i < 8; ++i) {
        const std::string uri = "#DRAVO(KQPrt-doc/transient/ZJ/B" + std::to_string(host.body) + "/ZJ-doc)";
        successors.push_back(resolve(uri).handles.at(0));
    }
    const Handle loaded = resolve(file).handles.at(0);

    KQR::Model::undoTo(mark);
    Pointer origin;
    EXPECT_FALSE(resolver->FindPointer(loaded, origin).Ok());
    for (const Handle& handle : successors) EXPECT_TRUE(resolver->FindPointer(handle, origin).Ok());
}

constexpr char qnFormat[] = "QN";
void refuseEverything(PluginProcessData& request) { ADD_FAILURE() << "Operation " << request.GetOperation(); }
const LinkNode qnLevel{TranslatorLevel<qnFormat, refuseEverything>::describe, LinkNodePluginDescriptor};

TEST_F(Transmit, BehindAQNLevelTheBodiesAreThoseOfAFeatureOfTheWorkPart) {
    const Gearbox host{folder};
    const auto bodiesOf = [&](const std::string& node) {
        return resolve("#DRAVO(QN-doc/" + node + "/ZJ-doc/body)").names();
    };
    EXPECT_THAT(bodiesOf("part[@name='Teeth']"), IsEmpty());

    CONTEXT_set_work_part_quiet(host.gear);
    EXPECT_THAT(bodiesOf("part[@name='any name finds a lone feature']"), ElementsAre("Gear"));

    const tag_t hub = KQR::Model::addSolid(host.gear, KQR::Model::receiveParts("T\nbody hub name=Hub\nend")[0]);
    KQR::Model::addFeature(host.gear, "A;B;C", {hub, host.body});
    EXPECT_THAT(bodiesOf("PART[@Name='C']"), ElementsAre("Hub", "Gear"));
    for (const char* node : {"part[@name='A']", "part[@id='C']", "node[@name='C']", "part"}) {
        EXPECT_THAT(bodiesOf(node), IsEmpty()) << node;
    }
}

}  // namespace
