/*
 * Exercises the resolution of URIs through chains of adapters, using an adapter made for the tests
 * whose objects are the words of a text file. A test writes files into the fixture's folder, loads
 * a document whose Representations point at them, and resolves these to handles. The adapter keeps
 * static counters of files read and words alive, from which the tests tell a reused load from a
 * fresh one and notice a word that is never released. Since those statics outlive a test, the
 * fixture resets the read count at the start and expects no living word at the end.
 */
#include <sstream>

#include "dravo_api/Adapter.h"
#include "dravo_api/URIResolver.h"
#include "kqhost/stream.h"
#include "sdk_fixture.h"

namespace kqtest {
namespace {

using namespace dravo_api;
using testing::ElementsAre;

// The handle must be one that WordAdapter made: the cast is unchecked, so a handle to a document
// object would be read as a string.
std::string& wordOf(const Handle& handle) { return *static_cast<std::string*>(handle.GetData()); }

/// Reads files of words. LOAD answers each word; LOCATE answers a copy of those that start with the control string. As
/// "Word" its properties let a LOAD be reused. As "Draft" they do not, and it opens its file itself when it is asked
/// for a stream, rather than asking the chain.
class WordAdapter final : public Adapter {
public:
    // Both descriptors are null until `describe` has run for their adapter, and
    // GetPluginDescriptor answers them from then on.
    inline static PluginDescriptor* descriptor = nullptr;
    inline static PluginDescriptor* draftDescriptor = nullptr;
    inline static int filesRead = 0;
    // Goes up in `make` and down in `release`, so it is zero only when DESTROY has been requested
    // for each handle handed out.
    inline static int liveWords = 0;
    inline static std::vector<std::string> lastContexts;
    inline static const Object* lastHolder = nullptr;

    // The flag is a template parameter rather than an argument because the descriptor is given
    // lambdas without captures. They can still use `isDraft`, as it is a compile-time constant.
    template <bool isDraft>
    static int describe(void* context) {
        auto*& described = isDraft ? draftDescriptor : descriptor;
        described = static_cast<PluginDescriptor*>(context);
        described->SetType(PluginTypeAdapter);
        described->SetName(isDraft ? "Draft" : "Word");
        described->SetBase(Adapter::GetStaticPluginDescriptor());
        described->SetInstanceFunction([]() -> Plugin* { return new WordAdapter{isDraft}; });
        described->SetPropertiesFunction([](PluginDescriptor*, Configuration* properties) {
            if (isDraft) return;
            properties->Set("FILE_EXTENSIONS", "wrd;words");
            properties->Set("LOAD_REUSE", "FILE");
        });
        return 1;
    }

    explicit WordAdapter(bool isDraft) : isDraft_{isDraft} {}

    PluginDescriptor* GetPluginDescriptor() const override { return isDraft_ ? draftDescriptor : descriptor; }

    void Process(PluginProcessData* data) override {
        auto* handles = data->Get<Array<Handle>>(PluginDataHandles);
        auto* located = data->Get<Array<Handle>>(PluginDataLocatedHandles);
        switch (data->GetOperation()) {
            // Draft answers GET with a file it opens itself, while Word hands the request down the
            // chain. A Word level placed behind a Draft level therefore reads the stream that
            // Draft opened.
            case DRAVO_OP_ADAPTER_GET: return isDraft_ ? openFile(*data) : GetPrevious()->Process(data);
            case DRAVO_OP_ADAPTER_LOAD: return load(*handles, *data);
            case DRAVO_OP_ADAPTER_LOCATE:
                return locate(*handles, *data->Get<String>(PluginDataControlString), *located);
            // Both arrays are released in one request, so a DESTROY must carry the loaded and the
            // located handles, even if one of the arrays is empty.
            case DRAVO_OP_ADAPTER_DESTROY: return release(*handles), release(*located);
            default: return Adapter::Process(data);
        }
    }

private:
    static Handle make(const std::string& word, const char* format) {
        ++liveWords;
        return Handle{new std::string{word}, format};
    }

    // Needs an adapter before it in the chain, since it asks GetPrevious() for the stream without
    // a check. It appends to `handles` and leaves the statics for the test to inspect.
    void load(Array<Handle>& handles, const PluginProcessData& data) const {
        lastHolder = data.Get<Object>(PluginDataObject);
        lastContexts.clear();
        // Walks from this level back to the first and inserts each context in front, so the
        // outermost comes first: folder, file name, then any text between levels.
        for (const Adapter* level = this; level; level = level->GetPrevious()) {
            lastContexts.emplace(lastContexts.begin(), level->GetContext().View());
        }
        KQR::System::CFI::IStream* stream = nullptr;
        PluginProcessData request{DRAVO_OP_ADAPTER_GET};
        // The caller's own Result goes along with the request, so an error met while opening the
        // file is reported to whoever asked for the load.
        GetPrevious()->Process(
            &request.Set(PluginDataResult, data.Get<Result>(PluginDataResult)).Set(PluginDataStream, &stream));
        // Without a stream there are no handles and `filesRead` stays as it is, so the counter
        // tells only of files that were really opened.
        if (!stream) return;
        std::string text(stream->Available(), ' ');
        stream->Read(text.data(), stream->Available());
        stream->Release();
        ++filesRead;
        std::istringstream words{text};
        // Splits at any white space, so "two words" gives two handles. Their format is "Word" even
        // when a Draft adapter loads them.
        for (std::string word; words >> word;) handles.push_back(make(word, "Word"));
    }

    // The folder is the context of the level before and the file name is its own context, as in
    // "lib" + "/" + "fruit.wrd". This holds only while Draft is the first level named in the
    // pointer.
    void openFile(const PluginProcessData& data) const {
        const auto path = GetPrevious()->GetContext() + "/" + GetContext();
        *data.Get<KQR::System::CFI::IStream*>(PluginDataStream) = KQR::System::CFI::OpenFileStream(path.GetUTF8());
    }

    // Each match is a new string, never a second handle to the input, because `release` deletes
    // inputs and located words separately. An empty control string matches every word.
    static void locate(const Array<Handle>& inputs, const String& start, Array<Handle>& located) {
        for (const auto& input : inputs) {
            if (wordOf(input).starts_with(start.View())) located.push_back(make(wordOf(input), "Word"));
        }
    }

    static void release(const Array<Handle>& handles) {
        for (const auto& handle : handles) delete &wordOf(handle);
        liveWords -= static_cast<int>(handles.size());
    }

    bool isDraft_;
};

class Resolution : public SdkTest {
protected:
    Resolution() {
        folder.write("lib/fruit.wrd", "apple apricot banana");
        WordAdapter::filesRead = 0;
    }
    // The test's local documents are gone by now, but `handles` still exists. That does not
    // disturb the count, as only the adapter's DESTROY lowers it.
    ~Resolution() override { EXPECT_EQ(WordAdapter::liveWords, 0); }

    Document loadRepresentations(const std::vector<std::string>& locations, const char* name = "document.dravo") {
        std::string content;
        for (const auto& location : locations) {
            // The id is the position in the list, worked out from the element's address, so the
            // loop must take its elements by reference. The second location becomes id "1".
            content += "<Representation id='" + std::to_string(&location - locations.data()) + "' location=\"" +
                       location + "\"/>";
        }
        return load(content, name);
    }

    // Besides the joined words, such as "apple;apricot;", it leaves `handles` and `result` filled
    // for the test to look at.
    std::string wordsOf(const Document& document, int index, Configuration* configuration = nullptr) {
        result = find<dravo60::Representation>(document, std::to_string(index).c_str())
                     ->ResolveExternalRef(handles, configuration);
        std::string words;
        for (const auto& handle : handles) words += wordOf(handle) + ";";
        return words;
    }

    // Queued after Initialise, as by a library that is loaded on demand.
    LinkNode link{WordAdapter::describe<false>, LinkNodePluginDescriptor};
    LinkNode draftLink{WordAdapter::describe<true>, LinkNodePluginDescriptor};
    Array<Handle> handles;
};

TEST_F(Resolution, APointerIsTakenApart) {
    // `parts` lists path, file, extension, fragment and format, each followed by "|", then every
    // level as "format:control;". In "lib/gear.v2.WRD" only the last dot starts the extension, and
    // "WRD" finds the adapter registered for "wrd". The "y-doc" inside quotes does not begin a
    // level, and a fragment that cannot be read as levels gives an empty format.
    const struct {
        const char *text, *parts;
    } cases[] = {
        {"lib/gear.v2.WRD", "lib|gear.v2|WRD||Word|"},
        {"#id", "|||id|DRAVO|"},
        {"/a#b/c.xml#d", "/a#b|c|xml|d|DRAVO|"},
        {"file:///my%20dir/x%23.dravo#y", "/my dir|x#|dravo|y|DRAVO|"},
        {"/a.b#DRAVO(P-doc/ZJ/B7/Z-doc/f[@n='x/y-doc'])",
         "/|a|b|DRAVO(P-doc/ZJ/B7/Z-doc/f[@n='x/y-doc'])|Z|P:ZJ/B7;Z:f[@n='x/y-doc'];"},
        {"#DRAVO(N-doc/T-doc/open[/)", "|||DRAVO(N-doc/T-doc/open[/)|T|N:;T:open[/;"},
        {"a.b#DRAVO(junk)", "|a|b|DRAVO(junk)||"},
    };
    for (const auto& [text, parts] : cases) {
        const Pointer pointer{text};
        String found;
        for (const auto& part : {pointer.GetPath(), pointer.GetFile(), pointer.GetExtension(), pointer.GetFragment(),
                                 pointer.GetFormat()}) {
            found += part + "|";
        }
        for (const auto& [format, control] : pointer.GetLevels()) found += format + ":" + control + ";";
        EXPECT_STREQ(found, parts);
    }
    // With no fragment to extend, the level is built from the format that the extension implies.
    Pointer implied{"/lib/fruit.wrd"};
    implied.SetLocatorString("ap");
    EXPECT_STREQ(implied.GetString(), "/lib/fruit.wrd#DRAVO(Word-doc/ap)");
}

TEST_F(Resolution, EachAdapterIsGivenTheTextBeforeItsLevel) {
    // The location is relative to the document's folder "a", and "word-doc" in lower case still
    // names the Word adapter. "ban" is the control string of the last level, so it does not appear
    // among the contexts.
    const auto document = loadRepresentations({"../lib/fruit.wrd#DRAVO(Word-doc/outer/7/word-doc/ban)"}, "a/b.dravo");
    EXPECT_EQ(wordsOf(document, 0), "banana;");
    EXPECT_THAT(WordAdapter::lastContexts, ElementsAre(folder.path("lib"), "fruit.wrd", "outer/7"));
}

TEST_F(Resolution, WhatNothingServesIsNoErrorButAMissingFileIs) {
    folder.write("two words.wrd", "two words");
    const auto document = loadRepresentations(
        {"lib/fruit.wrd#DRAVO(Other-doc/b)", "lib/fruit.unclaimed", "absent.wrd", "two%20words.wrd"});
    Configuration substitution;
    substitution.Set("adapters/substitute", "Other=Word");
    // Index, configuration, expected words and result code. Index 0 names a format that no adapter
    // has, which gives nothing and code 0 until the substitution maps it to Word. Only the missing
    // file sets an error, 517.
    const std::tuple<int, Configuration*, const char*, int> cases[] = {{0, nullptr, "", 0},
                                                                       {0, &substitution, "banana;", 0},
                                                                       {1, nullptr, "", 0},
                                                                       {2, nullptr, "", 517},
                                                                       {3, nullptr, "two;words;", 0}};
    for (const auto& [index, configuration, words, code] : cases) {
        EXPECT_EQ(wordsOf(document, index, configuration), words);
        EXPECT_EQ(result.GetCode(), code) << index;
    }
    EXPECT_EQ(document->Save(folder.path("export.wrd")).GetCode(), 2);
}

TEST_F(Resolution, ALoadIsReusedWithinADocumentAsItsAdapterAllowsUntilItIsDeregistered) {
    const std::vector<std::string> locations{"lib/fruit.wrd", "./lib/fruit.wrd#DRAVO(Word-doc/ap)"};
    auto first = loadRepresentations(locations);
    const auto second = loadRepresentations(locations, "second.dravo");
    // Asking for the filtered reference first shows that the whole file is loaded and kept: the
    // unfiltered one then gets all three words without a second read. "./lib" and "lib" count as
    // the same file.
    EXPECT_EQ(wordsOf(first, 1), "apple;apricot;");
    EXPECT_EQ(WordAdapter::lastHolder, find(first, "1"));
    EXPECT_EQ(wordsOf(first, 0), "apple;apricot;banana;");
    const auto apple = handles.front();
    EXPECT_EQ(WordAdapter::filesRead, 1);
    // The second document does not share the first one's load, so the count rises to two.
    wordsOf(second, 1);
    EXPECT_EQ(WordAdapter::filesRead, 2);

    Pointer origin;
    EXPECT_TRUE(URIResolverRef()->FindPointer(apple, origin).Ok());
    EXPECT_EQ(origin.GetFullPath(), String{folder.path("lib/fruit.wrd")});
    // Deregistering a single loaded word drops the whole load together with the copies located
    // from it, which is why representation "1" has no handles left.
    EXPECT_TRUE(URIResolverRef()->DeregisterObject(apple).Ok());
    EXPECT_EQ(find<dravo60::Representation>(first, "1")->NumberOfHandles(), 0);
    // Only the first document has to read again. The second still has its load, so the total is
    // three and not four.
    EXPECT_EQ(wordsOf(first, 1) + wordsOf(second, 1), "apple;apricot;apple;apricot;");
    EXPECT_EQ(WordAdapter::filesRead, 3);

    first.reset();
    // The second document's three loaded words and its two copies that start with "ap".
    EXPECT_EQ(WordAdapter::liveWords, 5);
    Array<Handle> found;
    // The control string "any" starts no word, yet three handles are found: the search answers the
    // loaded words, not the located copies.
    URIResolverRef()->FindObjects(Pointer{folder.path("lib/fruit.wrd#DRAVO(Word-doc/any)")}, found);
    EXPECT_EQ(found.size(), 3U);
}

TEST_F(Resolution, ALoadIsReusedOnlyWhereTheAdaptersPropertiesSaySoAndTheChainReadTheFile) {
    // The strings end just before the control string, which completes them below, for example
    // "#DRAVO(Word-doc/" + "ap)". Draft alone lacks the property that allows reuse. Draft followed
    // by Word has it, but the stream comes from Draft, so the file is again read twice.
    const std::pair<const char*, int> cases[] = {
        {"#DRAVO(Word-doc/", 1}, {"#DRAVO(Draft-doc/", 2}, {"#DRAVO(Draft-doc/Word-doc/", 2}};
    for (const auto& [levels, filesRead] : cases) {
        WordAdapter::filesRead = 0;
        const std::string file = std::string{"lib/fruit.wrd"} + levels;
        const auto document = loadRepresentations({file + "ap)", file + "b)"});
        EXPECT_EQ(wordsOf(document, 0) + wordsOf(document, 1), "apple;apricot;banana;") << levels;
        EXPECT_EQ(WordAdapter::filesRead, filesRead) << levels;
    }
}

TEST_F(Resolution, ARepresentationThatOutlivesItsDocumentKeepsNoDeadHandles) {
    auto document = loadRepresentations({"lib/fruit.wrd"});
    wordsOf(document, 0);
    const std::unique_ptr<dravo60::Representation> survivor{find<dravo60::Representation>(document, "0")};
    // Must come before the document is deleted, or both the document and `survivor` would delete
    // the representation.
    survivor->SetOwner(nullptr);
    document.reset();
    EXPECT_EQ(survivor->NumberOfHandles(), 0);
}

TEST_F(Resolution, TheResolverCanBeDeletedWhileItIsHeld) {
    auto resolver = std::make_unique<URIResolver>();
    const URIResolverRef held{resolver.get()};
    const auto document = loadRepresentations({"lib/fruit.wrd"});
    wordsOf(document, 0);
    Array<Handle> found;
    ResolveURI(folder.path("lib/fruit.wrd"), found);
    // The resolution without a document does not share the document's load: two loads of three
    // words.
    EXPECT_EQ(WordAdapter::liveWords, 6);

    resolver.reset();

    EXPECT_EQ(WordAdapter::liveWords, 3);
    EXPECT_EQ(wordsOf(document, 0), "apple;apricot;banana;");
    Pointer origin;
    EXPECT_TRUE(held->FindPointer(Handle{document.get()}, origin).Ok());
    // These handles may point at words that are already deleted, so they are dropped without being
    // read.
    found.clear();
    held->FindObjects(origin, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Resolution, TheResolverIsAskedOnceAndMayRefuse) {
    // Notes the format of each pointer it is asked about and refuses once the latest is "Word".
    // Loading the document asks with "DRAVO", and the representation asks once with its last
    // level's format, not once for each level. "#0" stays within the document and adds nothing. A
    // refusal gives no handles and no error.
    struct Censor : URIResolver {
        void Process(PluginProcessData* data) override {
            formats += data->Get<Pointer>(PluginDataPointer)->GetFormat() + " ";
            *data->Get<int>(PluginDataAnswer) = !formats.View().ends_with("Word ");
        }
        String formats;
    } censor;
    const URIResolverRef held{&censor};
    const auto document = loadRepresentations({"lib/fruit.wrd#DRAVO(Outer-doc/Word-doc)", "#0"});
    EXPECT_EQ(wordsOf(document, 0), "");
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(find(document, "1")->ResolveAttribute("location", handles).Ok());
    EXPECT_STREQ(censor.formats, "DRAVO Word ");
}

}  // namespace
}  // namespace kqtest
