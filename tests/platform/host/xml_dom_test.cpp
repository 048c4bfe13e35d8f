/*
 * Tests the XML DOM behind the function table pvtbl_kqxml. A context is created with an encoding
 * or none, parses one text after another, and answers with the root or the error message of the
 * latest parse; after a refusal there is no root. contextFor ties each context to the table's own
 * destroy function, so a test can leave early.
 */
#include "kqhost/xml_dom.h"

#include <gmock/gmock.h>

#include <bit>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Context = std::unique_ptr<KQXML_context_t, void (*)(KQXML_context_t*)>;

Context contextFor(const char* encoding) {
    // Starts at -1 so that the check below fails if createContext does not write the status.
    int status = -1;
    Context context{pvtbl_kqxml->createContext(&status, encoding), pvtbl_kqxml->destroyContext};
    EXPECT_EQ(status, 0);
    return context;
}

TEST(XmlDom, RefusesWhatItCannotHoldAndFetchesNothing) {
    const auto context = contextFor("UTF-8");
    const auto parse = [&](const std::string& text) {
        return pvtbl_kqxml->parse(context.get(), text.data(), text.size());
    };

    // The entity names a file of the test data, so a parser that fetched it would put something
    // between x and y.
    ASSERT_EQ(parse("<!DOCTYPE a [<!ENTITY e SYSTEM '" KQ_TEST_DATA "/gearbox.dravo'>]><a>x&e;y</a>"), 0);
    EXPECT_EQ(pvtbl_kqxml->askRoot(context.get())->text, "xy");

    std::string deep;
    // None of these tags is closed, yet the message must name the depth: the parser has to stop
    // before it reaches the missing end.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(parse(deep), KQXML_error_ill_formed);
    EXPECT_THAT(pvtbl_kqxml->askErrorMessage(context.get()), testing::HasSubstr("nested too deeply"));
    EXPECT_EQ(pvtbl_kqxml->askRoot(context.get()), nullptr);

    EXPECT_EQ(parse("<a>\n<b></a>"), KQXML_error_ill_formed);
    EXPECT_THAT(pvtbl_kqxml->askErrorMessage(context.get()), testing::HasSubstr("mismatch: b line 2 and a at line 2"));
}

TEST(XmlDom, KeepsNamesAsWrittenAndDecodesEveryReference) {
    const auto context = contextFor("UTF-8");
    const std::string text = R"(<!DOCTYPE p:a [<!ENTITY e "E">]>
        <p:a xmlns:p="urn:p" q:b="&amp;&e;&#60;" c="x&#10;y	z">&amp;&e;&#60;<![CDATA[&]]><p:d/></p:a>)";
    ASSERT_EQ(pvtbl_kqxml->parse(context.get(), text.data(), text.size()), 0)
        << pvtbl_kqxml->askErrorMessage(context.get());
    const auto& root = *pvtbl_kqxml->askRoot(context.get());
    EXPECT_EQ(root.name, "p:a");
    // The attributes come sorted by name, and the prefix q is kept though nothing declares it. The
    // literal tab in c becomes a space, while the newline written as a reference stays.
    EXPECT_THAT(root.attributes, testing::ElementsAre(testing::Pair("c", "x\ny z"), testing::Pair("q:b", "&E<"),
                                                      testing::Pair("xmlns:p", "urn:p")));
    EXPECT_EQ(root.text, "&E<&");
    ASSERT_EQ(root.children.size(), 1U);
    EXPECT_EQ(root.children[0].name, "p:d");
}

TEST(XmlDom, TheContextsEncodingReadsATextThatNamesNoneOfItsOwn) {
    const auto inLatin = contextFor("ISO-8859-1");
    // Each character of a Latin-1 text as one unit of UTF-16, behind the byte-order mark of that order.
    const auto utf16 = [](std::string_view latin, std::endian order) {
        const bool isLittle = order == std::endian::little;
        std::string bytes = isLittle ? "\xFF\xFE" : "\xFE\xFF";
        // Braces make a string of these two characters; parentheses would take them as a count and
        // a character.
        for (const char unit : latin) bytes += isLittle ? std::string{unit, '\0'} : std::string{'\0', unit};
        return bytes;
    };
    const std::string declaredLatin = "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>";
    // The context's encoding applies to the first three texts, which have neither a mark nor a
    // declared encoding. A declaration overrides it, and a byte-order mark overrides both.
    const std::pair<std::string, const char*> texts[] = {
        {"<a>\xE9</a>", "\xC3\xA9"},
        {"<?xml version='1.0'?><a>\xE9</a>", "\xC3\xA9"},
        {"<?xml-stylesheet href='encoding.xsl'?><a>\xE9</a>", "\xC3\xA9"},
        {"<?xml version='1.0' encoding='UTF-8'?><a>\xC3\xA9</a>", "\xC3\xA9"},
        {"\xEF\xBB\xBF<a>\xC3\xA9</a>", "\xC3\xA9"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>", "\xC3\xA9"},
        {std::string{"\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18}, "\xC3\xA9"},
        {utf16(declaredLatin, std::endian::little), "\xC3\xA9"},
        {utf16(declaredLatin, std::endian::big), "\xC3\xA9"},
    };
    for (const auto& [text, read] : texts) {
        ASSERT_EQ(pvtbl_kqxml->parse(inLatin.get(), text.data(), text.size()), 0) << text;
        EXPECT_EQ(pvtbl_kqxml->askRoot(inLatin.get())->text, read);
    }

    const std::string latin = "<?xml version='1.0' encoding='UTF-8'?><a>\xE9</a>";
    const auto asDeclared = contextFor(nullptr);
    EXPECT_EQ(pvtbl_kqxml->parse(asDeclared.get(), latin.data(), latin.size()), KQXML_error_ill_formed);
    EXPECT_EQ(pvtbl_kqxml->parse(inLatin.get(), latin.data(), latin.size()), KQXML_error_ill_formed);

    // An unknown encoding does not fail the creation, which still reports status 0, but the parse,
    // even for a text that declares its own.
    const auto unknown = contextFor("no such encoding");
    EXPECT_EQ(pvtbl_kqxml->parse(unknown.get(), latin.data(), latin.size()), KQXML_error_ill_formed);
    EXPECT_THAT(pvtbl_kqxml->askErrorMessage(unknown.get()), testing::HasSubstr("no such encoding"));
}

}  // namespace
