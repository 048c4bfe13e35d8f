#include <algorithm>
#include <filesystem>

#include "adapters/adapter_fixture.h"
#include "kqhost/stream.h"
#include "kqhost/xml_dom.h"
#include "testing/child_process.h"

namespace {

using namespace dravo_api;
using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;

/// Fails after its first chunk, by raising or else by its status.
class BrokenStream final : public KQR::System::CFI::IStream {
public:
    explicit BrokenStream(bool raises) : raises_{raises} {}

    int Read(void* buffer, int size) override {
        if (raises_ && reads_ > 0) ERROR_exception(4711);
        std::fill_n(static_cast<char*>(buffer), size, 'x');
        return reads_++ == 0 ? size : -5;
    }
    int Available() const override { return 5000; }

private:
    bool raises_;
    int reads_ = 0;
};

constexpr char brokenFormat[] = "Broken";
void answerBrokenStream(PluginProcessData& request) {
    const bool raises = *request.Get<const String>(PluginDataLocation) == "raising";
    *request.Get<KQR::System::CFI::IStream*>(PluginDataStream) = new BrokenStream{raises};
}
const LinkNode brokenLevel{TranslatorLevel<brokenFormat, answerBrokenStream>::describe, LinkNodePluginDescriptor};

using StreamAdapters = AdapterTest;

#ifndef _WIN32
// In a process of its own, since the library keeps the first KQII_TMP_DIR that it sees.
TEST_F(StreamAdapters, ACGMStreamArrivesWholeInANewPrivateFileOrNotAtAll) {
    namespace fs = std::filesystem;
    const std::string drawing = std::string(2500, '\0') + "end";
    const std::string file = folder.write("sheet.cgm", drawing);
    const std::string large = folder.write("large.cgm", std::string(10'000, 'c'));
    const auto copyOf = [&](const std::string& uri) {
        const Resolution found = resolve(uri);
        EXPECT_THAT(found.formats(), ElementsAre("CGM")) << uri;
        return takeText(static_cast<char*>(found.handles.at(0).GetData()));
    };

    const auto copying = [&] {
        const ScopedVariable unset{"KQII_TMP_DIR", nullptr};
        const std::string inSystemFolder = copyOf(file);
        EXPECT_TRUE(fs::equivalent(toPath(inSystemFolder).parent_path(), fs::temp_directory_path()));
        EXPECT_EQ(fs::status(toPath(inSystemFolder)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(toPath(inSystemFolder));

        const TemporaryFolder scratch;
        const ScopedVariable configured{"KQII_TMP_DIR", scratch.path()};
        const Resolution cutShort = resolve("#DRAVO(Broken-doc/CGM-doc)");
        EXPECT_THAT(cutShort.errors(), ElementsAre("Error occurred while writing CGM file"));
        EXPECT_THAT(cutShort.formats(), IsEmpty());
        EXPECT_EQ(raisedCode([&] { resolve("#DRAVO(Broken-doc/raising/CGM-doc)"); }), 4711);
        EXPECT_THAT(scratch.files(), IsEmpty());

        EXPECT_EQ(readFile(copyOf(file + "#DRAVO(CGM-doc)")), drawing);
        EXPECT_EQ(readFile(copyOf(file + "#DRAVO(BexaCGM-doc/any/control)")), drawing);
        EXPECT_EQ(readFile(copyOf(folder.write("empty.cgm", ""))), "");
        EXPECT_EQ(scratch.files().size(), 3u);

        limitFileSize(5'000);
        const Resolution tooLarge = resolve(large);
        EXPECT_THAT(tooLarge.errors(), ElementsAre("Error occurred while writing CGM file"));
        EXPECT_EQ(tooLarge.result.GetCode(), -EFBIG);
        EXPECT_EQ(scratch.files().size(), 3u);

        fs::remove_all(toPath(scratch.path()));
        EXPECT_THAT(resolve(file).errors(), ElementsAre("Unable to create unique CGM file"));
    };
    EXPECT_EQ(inChildProcess(copying), "exited 0");
}
#endif

TEST_F(StreamAdapters, AYRNStreamIsParsedUpToItsFirstZeroByte) {
    const std::string xml = "<notes unit='mm'><note>" + std::string(3000, 'n') + "</note></notes>";
    for (const std::string start : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>"}) {
        const std::string file = folder.write("a.yrn", start + xml + '\0' + "<rest");
        const Resolution found = resolve(file + "#DRAVO(BexaYRN-doc/any)");
        ASSERT_THAT(found.formats(), ElementsAre("BexaYRN")) << start << found.result.GetMessage();

        auto* context = static_cast<KQXML_context_t*>(found.handles[0].GetData());
        const KQXML_node_t& root = *pvtbl_kqxml->askRoot(context);
        EXPECT_EQ(root.attributes.at("unit"), "mm");
        EXPECT_EQ(root.children.at(0).text.size(), 3000u);
        pvtbl_kqxml->destroyContext(context);
    }
}

TEST_F(StreamAdapters, AnIllFormedYRNStreamGivesTheParsersError) {
    for (const char* xml : {"", "<a><b></a>"}) {
        const Resolution found = resolve(folder.write("bad.yrn", xml));
        EXPECT_EQ(found.result.GetCode(), KQXML_error_ill_formed);
        EXPECT_THAT(found.errors(), ElementsAre(testing::EndsWith("at line 1")));
        EXPECT_THAT(found.formats(), IsEmpty());
    }
}

}  // namespace
