#pragma once

#include <string_view>

namespace KQR::ExpressionServices {

struct Token {
    enum class Kind { End, Literal, Name, Bracketed, Symbol, Unterminated };

    Kind kind = Kind::End;
    /// Points into the formula.
    std::string_view text;
};

/// Cuts any text into tokens, looking one ahead.
class FormulaLexer {
public:
    explicit FormulaLexer(std::string_view formula) : rest_{formula} { take(); }

    const Token& peek() const { return next_; }
    Token take();

private:
    std::string_view rest_;
    Token next_;
};

}  // namespace KQR::ExpressionServices
