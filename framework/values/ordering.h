#pragma once
// The orderings of the dated values: every ordering with a value that is not valid is false, so that a bad
// entry never passes a range check. Each value supplies IsValid, operator< and operator==.

template <class Value>
bool IsLessOrEqual(const Value& a, const Value& b) {
  return a.IsValid() && b.IsValid() && (a < b || a == b);
}

template <class Value>
bool IsGreater(const Value& a, const Value& b) {
  return a.IsValid() && b.IsValid() && !IsLessOrEqual(a, b);
}

template <class Value>
bool IsGreaterOrEqual(const Value& a, const Value& b) {
  return a.IsValid() && b.IsValid() && !(a < b);
}
