#pragma once

#include "kqhost/export.h"
#include "kqhost/text.h"

constexpr int EXP_error_syntax = 1050001;
constexpr int EXP_error_too_long = 1050002;

/// Formulas are made of numbers, "strings" without escapes, names, calls, parentheses, the arithmetic, relational and
/// logical operators of C with ^ for powers, `a ? b : c` and `if (a) b else c`. Square brackets hold a unit after an
/// operand, as in 5[mm], and a placeholder in the place of one.
namespace KQR::ExpressionServices {

/// 0 for a well-formed formula, else EXP_error_syntax. Names need not be defined.
KQHOST_API int IsValidSyntax(const UString& formula);

}  // namespace KQR::ExpressionServices
