#pragma once
// The arithmetic of report texts once their fields hold amounts: the four operations and parentheses over
// six-decimal numbers, one pass over the text. "*" and "/" bind tighter than "+" and "-", "-" tighter than "+" and
// "/" tighter than "*", so a - b + c is (a - b) + c and a * b / c is a * (b / c); stored reports rely on that.

#include "framework/values/num.h"
#include "platform/base/cstring.h"

// The value of the expression: invalid when a number in it does not parse, empty when the text is empty. A zero
// divisor and an unbalanced parenthesis give 0.
CNum6 EvaluateNumExpression(const CString& text);
// The value as text, grouped, without trailing zeros of the fraction; the input unchanged when it is no arithmetic.
CString EvaluateExpressionText(const CString& text);
