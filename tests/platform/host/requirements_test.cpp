/*
 * Checks two host services: a syntax checker that answers 0 or EXP_error_syntax for a formula, and
 * a search among an XML node's direct children by kind and attribute value. The second test
 * changes the tree between searches, so an answer taken from an earlier state of the tree fails
 * it.
 */
#include <gmock/gmock.h>

#include <string>

#include "kqhost/expression.h"
#include "kqhost/xml_node.h"

namespace {

using namespace KQR::ExpressionServices;
using testing::ElementsAre;

TEST(HostExpressions, SyntaxIsChecked) {
    // 100,000 nested parentheses must be answered as a syntax error, whereas 100,000 minus signs
    // before a 1 are valid, so neither depth may exhaust the checker's stack.
    const std::string deep = std::string(100'000, '(') + "1" + std::string(100'000, ')');
    const std::string negated = std::string(100'000, '-') + "1";
    for (const char* formula : {"a", "-.5e-3 + 2.", "mass <= (5[kg]) && !done", "max(a, min(b, 2)[m], pi()) ^ 2 % 3",
                                "name == \"a ) [\"", "[expression] != 1", "a ? b : c ? d : e", "l\xC3\xA4nge\n> 0",
                                "if (a > 1) (b) else if (c) d else e", negated.c_str()}) {
        EXPECT_EQ(IsValidSyntax(formula), 0) << formula;
    }
    for (const char* formula :
         {"",       "a b",     "a +",   "* a", "(a", "a)",    "()",       "f(a,)", "a = 1", "a & b",     "5[m",
          "\"open", "5[m][s]", "1.2.3", "2e",  ".",  "a ? b", "if (a) b", "else",  "a $ b", deep.c_str()}) {
        EXPECT_EQ(IsValidSyntax(formula), EXP_error_syntax) << formula;
    }
}

TEST(HostXmlNodes, ChildrenAreFoundAsTheyAreNow) {
    XMLP_node_s* parent = XMLP_create_node("Root");
    const auto add = [&](const char* kind, const char* name) {
        XMLP_node_s* child = XMLP_create_node(kind);
        XMLP_set_attribute(child, "Name", name);
        XMLP_append_child(parent, child);
        return child;
    };
    const auto find = [&](const char* name) {
        return REQUIREMENT_find_node_in_direct_children(parent, "A", "Name", name);
    };

    XMLP_node_s* other = add("B", "x");
    XMLP_node_s* first = add("A", "x");
    EXPECT_EQ(find("x"), first);
    XMLP_node_s* second = add("A", "x");
    EXPECT_EQ(find("x"), first);

    // Pruning takes the node out of its parent's list before it is freed; the second match then
    // becomes the first.
    XMLP_prune(first);
    XMLP_free(first);
    EXPECT_EQ(find("x"), second);
    EXPECT_THAT(XMLP_ask_children(parent), ElementsAre(other, second));

    XMLP_set_attribute(second, "Name", "y");
    EXPECT_EQ(find("x"), nullptr);
    EXPECT_EQ(find("y"), second);
    XMLP_set_attribute(second, "Name", nullptr);
    EXPECT_EQ(find("y"), nullptr);
    XMLP_free(parent);
}

}  // namespace
