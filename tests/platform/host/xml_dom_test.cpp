#include "kqhost/xml_dom.h"

#include <gmock/gmock.h>

#include <string>

namespace {

TEST(XmlDom, RefusesWhatItCannotHoldAndFetchesNothing) {
    int status = -1;
    KQXML_context_t* context = pvtbl_kqxml->createContext(&status, "UTF-8");
    const auto parse = [&](const std::string& text) { return pvtbl_kqxml->parse(context, text.data(), text.size()); };

    ASSERT_EQ(parse("<!DOCTYPE a [<!ENTITY e SYSTEM '" KQ_TEST_DATA "/gearbox.dravo'>]><a>x&e;y</a>"), 0);
    EXPECT_EQ(pvtbl_kqxml->askRoot(context)->text, "xy");

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(parse(deep), KQXML_error_ill_formed);
    EXPECT_THAT(pvtbl_kqxml->askErrorMessage(context), testing::HasSubstr("nested too deeply"));
    EXPECT_EQ(pvtbl_kqxml->askRoot(context), nullptr);
    pvtbl_kqxml->destroyContext(context);
}

}  // namespace
