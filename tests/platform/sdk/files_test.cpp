/*
 * Checks what documents keep when the SDK saves and loads them, and how bad input and failed saves
 * are reported. Most tests load a short XML text, change it, and compare it with what reload makes
 * of it; reload leaves its file as saved.dravo in the fixture's folder. The fixture's result holds
 * the outcome of the latest load, so it must be read before the next one. Two other readers check
 * the SDK from outside: askLibxml2 queries a saved file, and askHostDom gives a text to the host's
 * XML DOM.
 */
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <sys/resource.h>

#include <bit>
#include <limits>
#include <random>

#include "kqhost/xml_dom.h"
#include "sdk_fixture.h"
#include "testing/comma_locale.h"

namespace kqtest {
namespace {

using namespace dravo_api;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The value of an XPath expression, as an independent reader sees the file.
std::string askLibxml2(const std::string& path, const std::string& expression) {
    // The three owners are declared in this order so that the answer and the context are freed
    // before the tree they point into.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> tree{xmlReadFile(path.c_str(), nullptr, 0), xmlFreeDoc};
    if (!tree) return "<unreadable>";
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context{xmlXPathNewContext(tree.get()),
                                                                                   xmlXPathFreeContext};
    // string() turns any kind of answer into text. Of several nodes it takes the first, and for
    // none it gives an empty string, so a missing node shows as "" and not as an error.
    const auto query = "string(" + expression + ")";
    const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> answer{
        xmlXPathEval(reinterpret_cast<const xmlChar*>(query.c_str()), context.get()), xmlXPathFreeObject};
    return reinterpret_cast<const char*>(answer->stringval);
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

/// The UTF-16 form of a UTF-8 text of the Basic Multilingual Plane.
std::string utf16(std::string_view utf8, std::endian order) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at++]);
        // A lead below 0x80 stands alone, one below 0xE0 has one follower, and the rest are taken
        // to have two. A sequence of four bytes must not be passed in, as it would need a
        // surrogate pair.
        const int followers = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : 2;
        // The mask drops the length bits of the lead, and each follower adds six bits. For C3 A9
        // the lead leaves 3, and 3 << 6 | 0x29 gives 0xE9. A UTF-8 byte-order mark becomes FEFF in
        // the same way, so callers can pass it along as ordinary text.
        unsigned unit = lead & (0x7F >> followers);
        for (int i = 0; i < followers; ++i) unit = unit << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += order == std::endian::big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

/// The name of the root's first child as the host's XML DOM reads the text for the library, or why it refuses.
std::string askHostDom(const std::string& text) {
    int status = 0;
    const std::unique_ptr<KQXML_context_t, void (*)(KQXML_context_t*)> context{
        pvtbl_kqxml->createContext(&status, "UTF-8"), pvtbl_kqxml->destroyContext};
    if (pvtbl_kqxml->parse(context.get(), text.data(), text.size()) != 0)
        return std::string{"refused: "} + pvtbl_kqxml->askErrorMessage(context.get());
    // A missing child or attribute makes at() throw, which fails the calling test instead of
    // giving an empty name.
    return pvtbl_kqxml->askRoot(context.get())->children.at(0).attributes.at("name");
}

using Files = SdkTest;

TEST_F(Files, AnUntouchedDocumentIsSavedAsItWas) {
    // Nothing is edited in between, so the saved file must equal the loaded one byte for byte.
    reload(*loadGearbox());
    EXPECT_EQ(folder.read("saved.dravo"), readFile(dataFile("gearbox.dravo")));
}

TEST_F(Files, TypedChangesSurviveASave) {
    const auto document = loadGearbox();
    auto* graph = document->GetProductDef(0)->GetInstanceGraph(0);
    auto* idler = graph->AddInstance();
    // The name mixes markup characters, letters outside ASCII, a tab and a line end. In an
    // attribute the last two come back as spaces unless they are written as character references.
    idler->SetName("Idler <\"&\">\tZahnräder 歯車\r\n");
    idler->SetPartURI(Handle{graph->GetPart(1)});
    idler->SetTransformRef(find<dravo60::Transform>(document, "offset"));
    graph->GetPart(0)->AddInstanceRef(idler);
    find<dravo60::Occurrence>(document, "hidden")->SetVisible(1);

    const auto again = reload(*document);
    ASSERT_TRUE(again && result.Ok());
    EXPECT_EQ(xmlOf(*again), xmlOf(*document));
    EXPECT_TRUE(again->Validate().Ok());
    // Index 2 is the reference that was appended to the part above. XPath counts from 1, so the
    // query below reaches the same instance with [3].
    auto* third = Cast<dravo60::Instance>(find<dravo60::ProductRevisionView>(again, "gearbox")->ResolveInstanceRef(2));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetName(), idler->GetName());
    Transf transform;
    EXPECT_TRUE(ResolveTransform(third, transform).Ok());
    EXPECT_EQ(transform.elements[3], 0.048);
    EXPECT_EQ(askLibxml2(folder.path("saved.dravo"), "//*[@partRef='#gear'][3]/@name"), idler->GetName().GetUTF8());
}

TEST_F(Files, WhatIsUnknownSurvivesASave) {
    // The path has blanks, # signs and letters outside ASCII, so it must be used as a file name
    // and not read as a URI. Inside, the prefix v means urn:vendor in the Note but urn:second
    // within Other, and Bare switches the default namespace off.
    const auto document = loadFile(folder.write("Größe #1/ünï#code.dravo", R"(<?xml-stylesheet href="a.xsl"?>
        <d:Document xmlns:d="https://dravo.example/Schemas/DRAVOSchema" xmlns:v="urn:vendor" v:stamp="7" plain="p">
          <d:ProductDef id="def" revision="one" xml:lang="de">stray<d:ProductDef id="misfit"/></d:ProductDef>
          <v:Note v:kind="v:Memo">Mind <v:b>the</v:b> <i>gap</i><d:UserData id="inside"/> &amp; go</v:Note>
          <Other xmlns="urn:other" xmlns:v="urn:second"><v:Leaf v:a="1"/><Bare xmlns=""/></Other>
        </d:Document>)"));
    ASSERT_TRUE(document && result.Ok());
    const auto again = reload(*document);
    EXPECT_EQ(xmlOf(*again), xmlOf(*document));
    EXPECT_TRUE(find<dravo60::UserData>(again, "inside"));

    // A missing namespace reads as an empty string: "urn:vendor " ends in a blank because the i
    // element has none, and "Bare" stands alone because its empty xmlns must survive the save.
    const std::pair<const char*, const char*> cases[] = {
        {"/processing-instruction('xml-stylesheet')", R"(href="a.xsl")"},
        {"namespace-uri(/*/*[1])", coreNamespaceURI},
        {"/*/@*[namespace-uri()='urn:vendor']", "7"},
        {"/*/@plain", "p"},
        {"concat(/*/*[1]/@revision, /*/*[1]/@xml:lang, /*/*[1], /*/*[1]/*/@id)", "onedestraymisfit"},
        {"/*/*[2]", "Mind the gap & go"},
        {"concat(/*/*[2]/namespace::v, ' ', namespace-uri(/*/*[2]/*[2]))", "urn:vendor "},
        {"concat(namespace-uri(/*/*[3]), ' ', namespace-uri(/*/*[3]/*[1]/@*))", "urn:other urn:second"},
        {"concat(name(/*/*[3]/*[2]), namespace-uri(/*/*[3]/*[2]))", "Bare"},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(askLibxml2(folder.path("saved.dravo"), query), expected);
}

TEST_F(Files, AnUnknownElementKeepsItsTextWhenAChildLeaves) {
    const auto document = load(R"(<Note>1<Part id="a"/>2<b/>3<Part id="c"/>4<Part id="d"/>5</Note>)");
    // Texts beside a child that leaves are joined, so 1 and 2 become 12, and 3 and 4 become 34.
    // Giving c the owner it already has moves it to the end, behind the 5.
    delete find(document, "a");
    find(document, "c")->SetOwner(find(document, "d")->GetOwner());
    EXPECT_THAT(xmlOf(*document), HasSubstr(R"(<Note>12<b/>34<Part id="d"/>5<Part id="c"/></Note>)"));
}

TEST_F(Files, AnUnknownTypeKeepsItsNamespaceInAnotherDocument) {
    const auto source = loadFile(folder.write("source.dravo", R"(
        <d:Document xmlns:d="https://dravo.example/Schemas/DRAVOSchema" xmlns="urn:default" xmlns:v="urn:vendor"
                    xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
          <d:ProductDef id="def" i:type="v:Special"><d:InstanceGraph i:type="InstanceType"/></d:ProductDef>
        </d:Document>)"));
    dravo60::Document destination;
    // The type names are attribute values, not element names, so their prefixes mean something
    // only where the declarations are in scope. The element must therefore bring xmlns:v and the
    // default namespace into a document that has neither.
    destination.AddElement(find(source, "def"));

    EXPECT_TRUE(find<dravo60::ProductDef>(reload(destination), "def")->GetInstanceGraph(0));
    EXPECT_EQ(askLibxml2(folder.path("saved.dravo"), "concat(/*/*/namespace::v, ' ', /*/*/*/namespace::*[name()=''])"),
              "urn:vendor urn:default");
}

TEST_F(Files, RealsSurviveToTheLastBitUnderADecimalComma) {
    const CommaLocale locale;
    using Limits = std::numeric_limits<double>;
    Array<double> reals{0.1, -0.0, 1.0 / 3, Limits::max(), Limits::denorm_min(), -Limits::infinity()};
    for (std::mt19937_64 random; reals.size() < 1000;) {
        // Random bit patterns reach all magnitudes of double. A NaN is unequal to itself and is
        // left out here. The generator has its default seed, so the numbers are the same in each
        // run.
        if (const auto real = std::bit_cast<double>(random()); real == real) reals.push_back(real);
    }
    const auto document = load(R"(<PolyLine id="line"/>)");
    find<dravo60::PolyLine>(document, "line")->SetPoints(reals);

    Array<double> read;
    EXPECT_TRUE(find<dravo60::PolyLine>(reload(*document), "line")->GetPoints(read).Ok());
    // The comparison goes by bits because -0.0 == 0.0 would hide a lost sign.
    const auto bits = [](double real) { return std::bit_cast<std::uint64_t>(real); };
    EXPECT_TRUE(std::ranges::equal(read, reals, {}, bits, bits));
}

TEST_F(Files, BadInputGivesItsErrorAndNoDocument) {
    const auto gearbox = readFile(dataFile("gearbox.dravo"));
    const struct {
        std::string text;
        int code;
        const char* message;
    } cases[] = {
        {"", 4, "ends before its root element is closed at line 1, column 1"},
        {gearbox.substr(0, gearbox.size() / 2), 4, "ends before its root element is closed at line 17, column 29"},
        {documentText("\n<ProductDef name='\xC3\x28'/>"), 4,
         "not proper UTF-8, indicate encoding ! at line 2, column 19"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>\n" + documentText("\n<ProductDef name='\xC3\x28'/>"),
         4, "not proper UTF-8, indicate encoding ! at line 3, column 19"},
        {documentText("<a>&nbsp;</a>"), 4, "Entity 'nbsp' not defined at line 1"},
        {"<!DOCTYPE d [<!ENTITY a SYSTEM '/etc/passwd'>]>" + documentText("&a;"), 4,
         "DOCTYPE is not allowed at line 1"},
        {documentText(repeated("<a>", 1'000'000) + repeated("</a>", 1'000'000)), 4, "nested too deeply at line 1"},
        {documentText("<v:Note/>"), 4, "prefix v on Note is not defined"},
        {documentText("<a xmlns:v='urn:v' xmlns:w='urn:v' v:x='1' w:x='2'/>"), 4, "Attribute x in 'urn:v' redefined"},
        {documentText("<a xmlns:v=''/>"), 4, "Empty XML namespace"},
        {"<html/>", 4, "html is no document"},
        {R"(<ProductDef xmlns="https://dravo.example/Schemas/DRAVOSchema"/>)", 4, "is no document"},
        {R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema" schemaVersion="10.0"/>)", 17,
         "Version Mismatch"},
    };
    for (const auto& [text, code, message] : cases) {
        EXPECT_FALSE(loadFile(folder.write("bad.xml", text))) << message;
        EXPECT_EQ(result.GetCode(), code) << message;
        EXPECT_THAT(result.GetMessage().GetUTF8(), HasSubstr(message));
    }
    // A missing file is reported as such before its type matters: a path whose extension no
    // adapter claims gives 517 as well, and so does an empty path.
    for (const auto& absent : {folder.path("absent.dravo"), folder.path("absent.unclaimed"), std::string{}}) {
        EXPECT_FALSE(loadFile(absent));
        EXPECT_EQ(result.GetCode(), 517);
        EXPECT_EQ(result.GetMessage(), "File Not Found");
    }
}

TEST_F(Files, BothXmlReadersTakeEveryLegalStartOfAFile) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string e = "\xC3\xA9";
    const std::string body = documentText(R"(<ProductDef id="p" name=")" + e + R"("/>)");
    const std::string latinBody = documentText("<ProductDef id='p' name='\xE9'/>");
    const auto declared = [](const char* encoding) {
        return std::string{"<?xml version=\"1.0\" encoding=\""} + encoding + "\"?>\n";
    };
    // Ends in "?>" with no newline behind it, so that the case with the unclosed declaration can
    // cut off exactly these two characters.
    const std::string long16 = R"(<?xml version="1.0" encoding="UTF-16" standalone="yes"?>)";
    const auto le = [](const std::string& text) { return utf16(text, std::endian::little); };
    const auto be = [](const std::string& text) { return utf16(text, std::endian::big); };
    // What the SDK's reader answers, the host's XML DOM answers too: the name, or a refusal.
    enum Answer { name, refusal, refusalByTheSdk };
    const struct {
        const char* start;
        std::string text;
        Answer answer;
    } cases[] = {
        {"UTF-8 with a byte-order mark", bom + body, name},
        {"UTF-8 with a byte-order mark and a declaration", bom + declared("UTF-8") + body, name},
        {"UTF-8 with a byte-order mark and a bare declaration", bom + "<?xml version='1.0'?>" + body, name},
        {"UTF-16LE with a byte-order mark", le(bom + body), name},
        {"UTF-16LE with a byte-order mark and a declaration", le(bom + declared("UTF-16") + body), name},
        {"UTF-16BE with a byte-order mark", be(bom + body), name},
        {"UTF-16BE with a byte-order mark and a declaration", be(bom + declared("UTF-16") + body), name},
        {"UTF-16LE with a long declaration", le(long16 + body), name},
        {"UTF-16LE with a byte-order mark and a long declaration", le(bom + long16 + body), name},
        {"UTF-16BE with a byte-order mark and a long declaration", be(bom + long16 + body), name},
        {"UTF-16LE with a declaration in single quotes", le("<?xml version='1.0' encoding='UTF-16'?>" + body), name},
        {"UTF-16BE with blanks around the declaration's parts",
         be(bom + "<?xml \t version = \"1.0\"\r\n encoding\t=\t'utf-16'  standalone = 'no' ?>" + body), name},
        {"UTF-16LE declared as version 1.1", le(bom + "<?xml version='1.1' encoding='UTF-16'?>" + body), name},
        {"UTF-8 with a long declaration", std::string{"<?xml version='1.0' encoding='UTF-8' standalone='yes'?>"} + body,
         name},
        {"a declared encoding", declared("ISO-8859-1") + latinBody, name},
        {"a declared encoding in lower case", declared("iso-8859-1") + latinBody, name},
        // A mark holds against the encoding that the declaration names, as when a file was saved again in another.
        {"a UTF-8 byte-order mark against the declaration", bom + declared("ISO-8859-1") + body, name},
        {"a UTF-16 byte-order mark against the declaration", le(bom + declared("UTF-8") + body), name},
        {"a UTF-16LE byte-order mark against a declared ISO-8859-1", le(bom + declared("ISO-8859-1") + body), name},
        {"a UTF-16BE byte-order mark against a declared ISO-8859-1", be(bom + declared("ISO-8859-1") + body), name},
        {"an unknown declared encoding", declared("no-such-encoding") + body, refusal},
        {"a byte-order mark twice", bom + bom + body, refusal},
        {"an unclosed long declaration in UTF-16LE", le(bom + long16.substr(0, long16.size() - 2) + body), refusal},
        {"a declaration behind a blank", bom + " " + declared("UTF-8") + body, refusal},
        {"a byte-order mark cut short", bom.substr(0, 2) + body, refusal},
        {"UTF-8 declared as UTF-16", declared("UTF-16") + body, refusal},
        {"only a byte-order mark", bom, refusal},
        {"garbage behind a byte-order mark", std::string{"\xFE\xFF\x00<\x01\x02", 6}, refusal},
        {"a DOCTYPE", bom + "<!DOCTYPE Document>" + body, refusalByTheSdk},
    };
    for (const auto& [start, text, answer] : cases) {
        const auto document = loadFile(folder.write("start.dravo", text));
        if (answer == name) {
            ASSERT_TRUE(document) << start << ": " << result.GetMessage();
            EXPECT_EQ(find<dravo60::ProductDef>(document, "p")->GetName(), e) << start;
        } else {
            EXPECT_FALSE(document) << start;
            // Refusals share code 4, whether the encoding, the declaration or a DOCTYPE is the
            // cause.
            EXPECT_EQ(result.GetCode(), 4) << start;
        }
        const std::string hostRead = askHostDom(text);
        // For a refusal just the first seven characters count, since the host's DOM words its
        // messages in its own way. The DOCTYPE case is refused by the SDK alone, so there the
        // host's DOM must still give the name.
        EXPECT_EQ(answer == refusal ? hostRead.substr(0, 7) : hostRead, answer == refusal ? "refused" : e)
            << start << ": " << hostRead;
    }
}

TEST_F(Files, AFileSavedAgainAsUtf8UnderItsOldDeclarationKeepsItsText) {
    const std::string name = "Gëarbox";
    // The mark says UTF-8 and the declaration ISO-8859-1. Going by the declaration would turn the
    // two bytes of the ë into two letters. The saved file is also read by libxml2, so its
    // declaration and its bytes must agree again.
    const auto document =
        loadFile(folder.write("resaved.dravo", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" +
                                                   documentText(R"(<ProductDef id="p" name=")" + name + R"("/>)")));
    ASSERT_TRUE(document) << result.GetMessage();
    EXPECT_EQ(find<dravo60::ProductDef>(document, "p")->GetName(), name);
    EXPECT_EQ(find<dravo60::ProductDef>(reload(*document), "p")->GetName(), name);
    EXPECT_EQ(askLibxml2(folder.path("saved.dravo"), "/*/*/@name"), name);
}

TEST_F(Files, ReferencesAreDecodedAndBlanksInAttributesBecomeSpaces) {
    // The literal tab, the newline and the CR LF pair each become a single space, as XML
    // normalises attribute values, while the tab, newline and carriage return written as
    // references are kept. Hence the expected name ends in "t n r " and then those three
    // characters.
    const auto document = load(R"(<ProductDef id="def" name="&amp;&#38;&lt;&#60;&#x41;&quot;&apos; t	n
r)"
                               "\r\n"
                               R"(&#9;&#10;&#13;"/><Note>&amp;&#38;&lt;&#xE9;&gt; <![CDATA[<c>&amp;]]></Note>)");
    ASSERT_TRUE(document) << result.GetMessage();
    EXPECT_EQ(find<dravo60::ProductDef>(document, "def")->GetName(), "&&<<A\"' t n r \t\n\r");
    reload(*document);
    // Within the CDATA section "&amp;" is plain text and must not be decoded, whereas the same
    // five characters in front of it stand for one ampersand.
    EXPECT_EQ(askLibxml2(folder.path("saved.dravo"), "/*/*[2]"), "&&<\xC3\xA9> <c>&amp;");
}

TEST_F(Files, AValueLargerThanTenMegabytesIsRead) {
    // Four characters three million times make a single attribute value of 12,000,000 bytes.
    const std::string points = repeated("0.5 ", 3'000'000);
    const auto document = load(R"(<PolyLine id="line" points=")" + points + R"("/>)");
    ASSERT_TRUE(document) << result.GetMessage();
    Array<double> read;
    EXPECT_TRUE(find<dravo60::PolyLine>(document, "line")->GetPoints(read).Ok());
    EXPECT_EQ(read.size(), 3'000'000U);
}

/// The ids of the objects that a reference attribute leads to, entry by entry, with "!" for one outside `document`
/// and "none" for an entry that leads nowhere.
std::vector<std::string> targetsOf(const Object& holder, const char* attribute, const Object* document) {
    Array<Reference> references;
    holder.ResolveAttributeValue(attribute, references, nullptr);
    std::vector<std::string> targets;
    for (const auto& reference : references) {
        const auto* target = reference.GetHandle().GetObject();
        targets.push_back(!target                                     ? "none"
                          : target->GetDocumentBaseRoot() != document ? std::string{"!"} + target->GetId().GetUTF8()
                                                                      : target->GetId().GetUTF8());
    }
    return targets;
}

TEST_F(Files, EveryIdThatCanBeSetIsSavedSoThatItsReferencesLeadBackToIt) {
    // These ids contain characters that have a meaning in a stored reference: blanks separate the
    // entries of a list, # introduces an id, and % begins an escape. Some of them look escaped
    // already, so "a%20b" must not come back as "a b", nor "%2520" as "%20".
    const std::string ids[] = {"a",   "x y",  "b#c",   "#b",  "#",          "#nowhere", "a%20b",
                               "%41", "100%", "%2520", "a/b", "c#DRAVO(d)", " \tz\n"};
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto document = load(R"(<ProductView id="view" primaryOccurrenceRef="a"><Occurrence id="a"/><Occurrence id="b"/>
            <Occurrence id="top" occurrenceRefs="a b" instanceRefs="#a #b" instancedRef="#a"/></ProductView>)");
        auto other = load(R"(<Occurrence id="far"/>)", "other.dravo");
        auto* far = find<dravo60::Occurrence>(other, "far");
        far->AddInstanceURI(Handle{find(document, "a")});
        far->AddInstanceURI(Handle{find(document, "b")});
        far->SetInstancedURI(Handle{find(document, "a")});
        // The rename comes after the references exist, from this document and from the other one,
        // so both saves have to write the new id into attributes that were filled under the old
        // one.
        ASSERT_TRUE(find<dravo60::IdObject>(document, "a")->SetId(id).Ok());
        ASSERT_EQ(document->Save(folder.path("document.dravo")).GetMessage(), "");
        ASSERT_EQ(other->Save(folder.path("other.dravo")).GetMessage(), "");
        // Both documents are let go before anything is loaded, so that the references have to be
        // followed through the files and not to objects still in memory.
        document.reset();
        other.reset();

        const auto again = loadFile(folder.path("document.dravo"));
        const auto* top = find(again, "top");
        const auto* near = again.get();
        EXPECT_THAT(targetsOf(*find(again, "view"), "primaryOccurrenceRef", near), ElementsAre(id));
        EXPECT_THAT(targetsOf(*top, "occurrenceRefs", near), ElementsAre(id, "b"));
        EXPECT_THAT(targetsOf(*top, "instanceRefs", near), ElementsAre(id, "b"));
        EXPECT_THAT(targetsOf(*top, "instancedRef", near), ElementsAre(id));
        const auto otherAgain = loadFile(folder.path("other.dravo"));
        // The comparison is with the document loaded first. An id without "!" thus shows that the
        // other file's reference leads into that very document and not into a second copy of it.
        EXPECT_THAT(targetsOf(*find(otherAgain, "far"), "instanceRefs", near), ElementsAre(id, "b"));
        EXPECT_THAT(targetsOf(*find(otherAgain, "far"), "instancedRef", near), ElementsAre(id));
    }
}

TEST_F(Files, AReferenceIntoAFolderWithAnEscapeInItsNameLeadsThere) {
    // The folder is really called "a%20b". Its percent sign must be escaped when the reference is
    // written, or the reference would lead to a folder named "a b". The "!" expected below marks a
    // target outside the holder's document.
    auto parts = load(R"(<Occurrence id="p"/>)", "a%20b/parts.dravo");
    auto document = load(R"(<Occurrence id="holder"/>)");
    auto* holder = find<dravo60::Occurrence>(document, "holder");
    holder->AddInstanceURI(Handle{find(parts, "p")});
    holder->SetInstancedURI(Handle{find(parts, "p")});
    ASSERT_EQ(document->Save(folder.path("document.dravo")).GetMessage(), "");
    document.reset();
    parts.reset();

    const auto again = loadFile(folder.path("document.dravo"));
    EXPECT_THAT(targetsOf(*find(again, "holder"), "instanceRefs", again.get()), ElementsAre("!p"));
    EXPECT_THAT(targetsOf(*find(again, "holder"), "instancedRef", again.get()), ElementsAre("!p"));
}

TEST_F(Files, AnIdThatStartsLikeLevelsIsRefused) {
    const auto document = load(R"(<Occurrence id="a"/><Occurrence id="top" instancedRef="#a"/>)");
    // Kept to show that the refused SetId changes nothing: neither the id itself nor the reference
    // that leads to it.
    const auto before = xmlOf(*document);
    auto* target = find<dravo60::IdObject>(document, "a");
    const auto refusal = target->SetId("DRAVO(DRAVO-doc/b)");
    EXPECT_EQ(refusal.GetCode(), 2);
    EXPECT_THAT(refusal.GetMessage().GetUTF8(), HasSubstr("\"DRAVO(DRAVO-doc/b)\""));
    EXPECT_EQ(xmlOf(*document), before);
    EXPECT_TRUE(target->SetId("dravo(b)").Ok()) << "only the SDK's own format is read so";
}

TEST_F(Files, StoredReferencesReadAsTheyDidAlsoWhenTheyAreWrittenAgain) {
    const auto parts = load(R"(<Occurrence id="p"/>)", "C# 100%20/parts.dravo");
    // The folder's name contains # and %, which mean something else in a URI, so the path goes
    // through Pointer::FromPath before the id is put behind it.
    const auto intoParts =
        std::string{Pointer::FromPath(folder.path("C# 100%20/parts.dravo")).GetString().GetUTF8()} + "#p";
    const auto document = load(R"(<ProductView id="view" primaryOccurrenceRef="a%20b"><Occurrence id="100%"/>
        <Occurrence id="%41"/><Occurrence id="a b"/><Occurrence id="a%20b"/><Occurrence id="%2541"/>
        <Occurrence id="%25"/><Occurrence id="%20"/><Occurrence id="b"/><Occurrence id="#b"/>
        <Occurrence id="top" occurrenceRefs="100% %41 a%20b %2541 %25 %2520 #b ##b"
                    instanceRefs="#100% #%41 #a%20b #%2541 #%25 #%2520 ##b )" +
                               intoParts + R"(" instancedRef="#a%20b"/></ProductView>)");
    const auto* near = document.get();
    const auto* top = find(document, "top");
    // Several entries could be read in two ways. In the lists a%20b leads to "a b" although an
    // occurrence "a%20b" exists, while the two attributes with a single reference lead to "a%20b".
    // The entry %2541 leads to the id spelled just so and not to "%41", but %2520, which no
    // occurrence is called, leads to "%20". One # in front is dropped, so ##b means "#b".
    std::vector<std::string> listed{"100%", "%41", "a b", "%2541", "%25", "%20", "b", "#b"};
    const std::vector<std::string> inURIs{"100%", "%41", "a b", "%2541", "%25", "%20", "#b", "!p"};
    EXPECT_EQ(targetsOf(*top, "occurrenceRefs", near), listed);
    EXPECT_EQ(targetsOf(*top, "instanceRefs", near), inURIs);
    EXPECT_THAT(targetsOf(*top, "instancedRef", near), ElementsAre("a%20b"));
    EXPECT_THAT(targetsOf(*find(document, "view"), "primaryOccurrenceRef", near), ElementsAre("a%20b"));

    // A rename makes the lists be written entry by entry.
    find<dravo60::IdObject>(document, "b")->SetId("b2");
    // Index 6 is the entry for the renamed b. No instance reference leads to b, so the other
    // expectation stays as it is.
    listed[6] = "b2";
    const auto again = reload(*document);
    const auto* topAgain = find(again, "top");
    EXPECT_EQ(targetsOf(*topAgain, "occurrenceRefs", again.get()), listed);
    EXPECT_EQ(targetsOf(*topAgain, "instanceRefs", again.get()), inURIs);
    EXPECT_THAT(targetsOf(*find(again, "view"), "primaryOccurrenceRef", again.get()), ElementsAre("a%20b"));
}

TEST_F(Files, TheFirstOfTwoEqualIdsHolds) {
    const auto document = load(R"(<ProductDef id="a" name="outer"><InstanceGraph id="a"/></ProductDef>)");
    // A repeated id is no reason to refuse the document: it is loaded, and the repetition is
    // reported with code 5.
    EXPECT_EQ(result.GetCode(), 5);
    EXPECT_EQ(result.GetErrors().front().GetSeverity(), 2);
    // Deleting the second holder of the id must not take the id away from the first.
    delete document->GetProductDef(0)->GetInstanceGraph(0);
    EXPECT_EQ(document->ResolveId("a"), document->GetProductDef(0));
}

TEST_F(Files, ValidateFindsWhatLoadLetsPass) {
    const auto document = load(R"(<ProductDef revision="one"><InstanceGraph rootRefs="part nobody">
        <ProductRevisionView id="part" type="Blob"/><Transform id="short">1 2 3</Transform></InstanceGraph></ProductDef>)");
    EXPECT_TRUE(result.Ok());
    std::vector<std::string> findings;
    // Kept in a variable because, before C++23, a range-based for destroys the temporary on which
    // GetErrors is called before its first turn.
    const auto validation = document->Validate();
    for (const auto& error : validation.GetErrors()) findings.emplace_back(error.GetMessage().View());
    // The findings come in the order of the document: the ProductDef, its InstanceGraph, and then
    // the two children.
    EXPECT_THAT(findings,
                ElementsAre(HasSubstr("revision"), HasSubstr("nobody"), HasSubstr("Blob"), HasSubstr("short")));
}

TEST_F(Files, AFailedSaveLeavesTheOldFileAndNoOther) {
    const auto document = loadGearbox();
    const auto target = folder.write("old.dravo", "the old text");
    // Each failure must give code 2 with the path and the reason, leave the old text in place, and
    // leave no partly written or temporary file beside it.
    const auto expectFailure = [&](const std::string& path, const char* reason) {
        const auto saving = document->Save(path);
        EXPECT_EQ(saving.GetCode(), 2) << reason;
        EXPECT_THAT(saving.GetMessage().GetUTF8(), testing::AllOf(HasSubstr(path), HasSubstr(reason)));
        EXPECT_THAT(folder.files(), ElementsAre("old.dravo"));
        EXPECT_EQ(folder.read("old.dravo"), "the old text");
    };
    // Each definition takes at least 31 bytes with its name, so 20,000 of them come to more than
    // 600,000 and the save must run into the limit of 400,000 set below.
    for (int i = 0; i < 20'000; ++i) document->AddProductDef()->SetName("one of many");

    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit is lowered. The hard one is kept, since a process without privileges
    // could not raise it again afterwards.
    const rlimit halfWay{400'000, original.rlim_max};
    setrlimit(RLIMIT_FSIZE, &halfWay);
    expectFailure(target, "File too large");
    // The limit holds for the whole process, so it is put back before anything else is written.
    setrlimit(RLIMIT_FSIZE, &original);

    expectFailure(folder.path("absent/new.dravo"), "No such file");
    expectFailure(folder.path("new.unclaimed"), "no adapter");
    // The control character and the last text are proper UTF-8 but no characters of XML, while the
    // other three are not proper UTF-8. Each must be refused before the old file is touched.
    for (const char* unfit :
         {"bell \a", "cut \xE2\x82", "overlong \xC0\x80", "surrogate \xED\xA0\x80", "\xEF\xBF\xBF"}) {
        // The gearbox brings at least one definition of its own, so index 20,000 exists beside the
        // 20,000 added.
        document->GetProductDef(20'000)->SetName(unfit);
        expectFailure(target, "XML cannot carry");
    }
}

TEST_F(Files, ASaveKeepsTheLinkToItsFileAndThatFilesPermissions) {
    namespace fs = std::filesystem;
    // The file is made first, empty and readable for its owner alone, so that both its content and
    // its permissions can be compared after the save.
    const auto real = toPath(folder.write("real.dravo", ""));
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(real, ownerOnly);
    fs::create_symlink(real, toPath(folder.path("link.dravo")));
    Configuration configuration;
    configuration.Set("adapters/DRAVO/export/stylesheet", "a&b.xsl");

    EXPECT_TRUE(loadGearbox()->Save(folder.path("link.dravo"), &configuration).Ok());
    // Read by the real name: had the save replaced the link with a file, this one would still be
    // empty. The ampersand of the configured stylesheet must be escaped, as the text stands in a
    // quoted value.
    EXPECT_THAT(folder.read("real.dravo"), StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                      R"(<?xml-stylesheet type="text/xsl" href="a&amp;b.xsl"?>)"));
    // A save that writes a new file and renames it over the old one has to carry the permissions
    // over, or the process's defaults would take their place.
    EXPECT_EQ(fs::status(real).permissions(), ownerOnly);
}

TEST_F(Files, ASaveThroughLinksToAFileNotYetThereMakesTheFileAndKeepsTheLinks) {
    namespace fs = std::filesystem;
    fs::create_directory(toPath(folder.path("sub")));
    // This link names its target relative to its own folder, and the next one leads to this link,
    // so the save has to follow two steps to reach sub/new.dravo. The last two lead to each other
    // and have no end.
    fs::create_symlink("sub/new.dravo", toPath(folder.path("dangling.dravo")));
    fs::create_symlink(toPath(folder.path("dangling.dravo")), toPath(folder.path("chain.dravo")));
    fs::create_symlink("loop-b.dravo", toPath(folder.path("loop-a.dravo")));
    fs::create_symlink("loop-a.dravo", toPath(folder.path("loop-b.dravo")));
    const auto document = loadGearbox();

    EXPECT_TRUE(document->Save(folder.path("chain.dravo")).Ok());
    EXPECT_EQ(folder.read("sub/new.dravo"), readFile(dataFile("gearbox.dravo")));
    for (const char* link : {"chain.dravo", "dangling.dravo"}) EXPECT_TRUE(fs::is_symlink(toPath(folder.path(link))));

    // Following the loop must end in an error, and the links must be left as they were.
    EXPECT_EQ(document->Save(folder.path("loop-a.dravo")).GetCode(), 2);
    EXPECT_EQ(fs::read_symlink(toPath(folder.path("loop-a.dravo"))), "loop-b.dravo");
    // Without the two links of the loop the list shows just the saved file and the links that led
    // to it, and so also that nothing else was left behind.
    for (const char* link : {"loop-a.dravo", "loop-b.dravo"}) fs::remove(toPath(folder.path(link)));
    EXPECT_THAT(folder.files(), ElementsAre("chain.dravo", "dangling.dravo", "sub/new.dravo"));
}

TEST_F(Files, ATreeTooDeepToLoadIsNotSaved) {
    dravo60::Document document;
    Object* deepest = &document;
    // The new child comes back through the second argument and is the parent in the next turn, so
    // the tree grows to 100,000 levels below the document.
    for (int depth = 0; depth < 100'000; ++depth) ASSERT_TRUE(deepest->AddChildElement("ApplicationRef", deepest).Ok());
    // Save must refuse such a tree with an error and not exhaust the stack, and the document's
    // destruction at the end of the test has to cope with the same depth.
    EXPECT_EQ(document.Save(folder.path("deep.dravo")).GetCode(), 2);
}

}  // namespace
}  // namespace kqtest
