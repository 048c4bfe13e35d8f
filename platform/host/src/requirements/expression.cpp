#include "kqhost/expression.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "requirements/formula_lexer.h"

namespace KQR::ExpressionServices {
namespace {

using Kind = Token::Kind;

constexpr int maxNesting = 200;

/// Each rule consumes its text and answers whether it was there. Precedence has no bearing on that.
class SyntaxChecker {
public:
    explicit SyntaxChecker(std::string_view text) : lexer_{text} {}

    bool formula() { return expression(0) && accept(Kind::End); }

private:
    bool expression(int depth) {
        if (depth > maxNesting) return false;
        do {
            if (!operand(depth + 1)) return false;
        } while (acceptAny({"+", "-", "*", "/", "%", "^", "<", "<=", ">", ">=", "==", "!=", "&&", "||"}));
        return !accept("?") || (expression(depth + 1) && accept(":") && expression(depth + 1));
    }

    bool operand(int depth) {
        while (acceptAny({"+", "-", "!"})) continue;
        if (accept("if"))
            return accept("(") && closed(depth) && expression(depth) && accept("else") && expression(depth);
        if (!primary(depth)) return false;
        accept(Kind::Bracketed);
        return true;
    }

    bool primary(int depth) {
        if (accept("else")) return false;
        if (accept("(")) return closed(depth);
        if (accept(Kind::Name)) return !accept("(") || arguments(depth);
        return accept(Kind::Literal) || accept(Kind::Bracketed);
    }

    bool closed(int depth) { return expression(depth) && accept(")"); }

    bool arguments(int depth) {
        if (accept(")")) return true;
        do {
            if (!expression(depth)) return false;
        } while (accept(","));
        return accept(")");
    }

    bool accept(Kind kind) { return takeIf(lexer_.peek().kind == kind); }
    bool accept(std::string_view text) { return takeIf(lexer_.peek().text == text); }
    bool acceptAny(std::initializer_list<std::string_view> texts) {
        return takeIf(std::ranges::count(texts, lexer_.peek().text) > 0);
    }

    bool takeIf(bool wanted) {
        if (wanted) lexer_.take();
        return wanted;
    }

    FormulaLexer lexer_;
};

}  // namespace

int IsValidSyntax(const UString& formula) {
    return SyntaxChecker{formula.utf8_view()}.formula() ? 0 : EXP_error_syntax;
}

}  // namespace KQR::ExpressionServices
