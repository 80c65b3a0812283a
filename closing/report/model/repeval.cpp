#include "closing/report/model/repeval.h"

#include <vector>

#include "framework/values/numtext.h"

namespace {

// Operator codes double as binding levels: a higher code binds tighter.
enum EvalOperator : int { kEvalNone = -1, kEvalPlus = 0, kEvalMinus = 1, kEvalTimes = 2, kEvalDivide = 3 };

struct CEvalCursor {
  const CString& text;
  int pos = 0;

  bool AtEnd() const { return pos >= text.GetLength(); }
  char Peek() const { return text[pos]; }
};

CNum6 EvalInvalid() {
  CNum6 value;
  value.SetInvalid();
  return value;
}

CNum6 EvalZero() { return CNum6(); }

CNum6 EvaluateParenthesized(CEvalCursor& cursor);

// Only digits and the program's decimal and grouping characters make a number: the number reader would also take
// other grouping characters, and an account interval such as "1930..1999" is no number.
CNum6 EvalParseNumber(const CString& text) {
  CNum6 value;
  const char decimal = GetDecimalSeparator();
  const char grouping = GetThousandSeparator();
  for (int i = 0; i < text.GetLength(); ++i) {
    const char ch = text[i];
    if ((ch < '0' || ch > '9') && ch != decimal && (grouping == 0 || ch != grouping)) {
      value.SetInvalid();
      return value;
    }
  }
  value.SetText(text, 1, 1);
  return value;
}

// A number with its leading signs, or a parenthesised group; "-" after digits is the operator that follows.
CNum6 ReadOperand(CEvalCursor& cursor) {
  bool negative = false;
  bool digits = false;
  CString text;
  CNum6 value;
  bool grouped = false;
  while (!cursor.AtEnd()) {
    const char ch = cursor.Peek();
    if (ch == '(') {
      value = EvaluateParenthesized(cursor);
      grouped = true;
      break;
    }
    if (ch == '*' || ch == '+' || ch == '/') break;
    if (ch == '-') {
      if (digits) break;
      negative = !negative;
    } else {
      text += ch;
      digits = true;
    }
    ++cursor.pos;
  }
  if (!grouped) value = EvalParseNumber(text);
  if (negative && value.HasValue()) CNum::NegateNum(value, value);
  return value;
}

int ReadOperator(CEvalCursor& cursor) {
  if (cursor.AtEnd()) return kEvalNone;
  const char ch = cursor.text[cursor.pos++];
  switch (ch) {
    case '+': return kEvalPlus;
    case '-': return kEvalMinus;
    case '*': return kEvalTimes;
    case '/': return kEvalDivide;
    default: return kEvalNone;
  }
}

// The cursor stands on "("; it is left after the matching ")". An unclosed group and "()" are 0.
CNum6 EvaluateParenthesized(CEvalCursor& cursor) {
  const int start = cursor.pos;
  int depth = 0;
  while (!cursor.AtEnd()) {
    const char ch = cursor.text[cursor.pos++];
    if (ch == '(') ++depth;
    if (ch == ')' && --depth == 0) break;
  }
  if (depth != 0) return EvalZero();
  const CString inner = cursor.text.Mid(start + 1, cursor.pos - start - 2);
  return inner.IsEmpty() ? EvalZero() : EvaluateNumExpression(inner);
}

// An invalid operand makes the result invalid, so that a text that is no arithmetic comes back as it was.
CNum6 ApplyOperator(const CNum6& left, const CNum6& right, int code) {
  if (!left.IsValid() || !right.IsValid()) return EvalInvalid();
  CNum6 result;
  switch (code) {
    case kEvalPlus: CNum::Add(left, right, result); return result;
    case kEvalMinus: CNum::Subtract(left, right, result); return result;
    case kEvalTimes:
      // The product goes through floating point and is rounded back to six decimals.
      if (!result.SetDouble(left.ToDouble() * right.ToDouble(), false, CNum::kDecimals)) return EvalInvalid();
      return result;
    case kEvalDivide:
      if (right.GetRaw() == 0) return EvalZero();
      CNum::DivideNum(left, right, result, false);
      return result;
    default: return EvalZero();
  }
}

void ReduceTop(std::vector<CNum6>& operands, std::vector<int>& operators) {
  const int code = operators.back();
  operators.pop_back();
  const CNum6 right = operands.back();
  operands.pop_back();
  const CNum6 left = operands.back();
  operands.pop_back();
  operands.push_back(ApplyOperator(left, right, code));
}

}  // namespace

CNum6 EvaluateNumExpression(const CString& text) {
  CString compact = text;
  compact.Remove(' ');
  CEvalCursor cursor{compact};
  std::vector<CNum6> operands;
  std::vector<int> operators;
  for (;;) {
    operands.push_back(ReadOperand(cursor));
    const int code = ReadOperator(cursor);
    if (code == kEvalNone) break;
    while (!operators.empty() && code <= operators.back()) ReduceTop(operands, operators);
    operators.push_back(code);
  }
  while (operands.size() > 1) ReduceTop(operands, operators);
  return operands.empty() ? EvalZero() : operands.front();
}

CString EvaluateExpressionText(const CString& text) {
  const CNum6 value = EvaluateNumExpression(text);
  if (!value.IsValid()) return text;
  return value.GetText(3, 1, 1);
}
