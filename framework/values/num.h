#pragma once
// CNum: a signed fixed-point amount held exactly as a 64-bit count of millionths with a state (valid, invalid,
// empty). CNum0 .. CNum6 fix how many decimals a number shows, parses and rounds to; copies between the types keep
// all six decimals. Arithmetic is exact integer arithmetic: an overflow or a zero divisor makes the result invalid,
// rounding is half away from zero.

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "framework/values/valuetype.h"

class CNum : public CPTypeInfo, public CPFormatBaseClass {
 public:
  static constexpr int kDecimals = 6;
  static constexpr int64_t kUnit = 1000000;  // millionths in one whole unit

  CNum() = default;
  explicit CNum(int units) : value_(int64_t(units) * kUnit) {}
  CNum(double) = delete;  // an amount from a double goes through SetDouble, which rounds
  CNum(const CNum&) = default;
  CNum& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
  ~CNum() override;

  int GetTypeId() const override { return kTypeNum6; }
  virtual void OnChanged() {}
  virtual int GetDecimals() const { return kDecimals; }

  // States. An invalid or empty number always holds 0; an empty number counts as valid.
  bool IsValid() const { return state_ != kStateInvalid; }
  bool IsNull() const { return state_ == kStateEmpty; }
  bool HasValue() const { return state_ == kStateValid; }
  int32_t GetState() const { return state_; }
  int64_t GetRaw() const { return value_; }
  void SetState(int32_t state);
  void SetInvalid();
  void SetNull();
  void SetStateNotify(int32_t state);

  // Assignment and setting; of these only Assign and AddRaw end with OnChanged. SetRaw and SetDouble round (or cut)
  // to the given decimals and refuse the most negative 64-bit value.
  void Assign(const CNum& other);
  bool SetRaw(int64_t raw, bool truncate, int decimals);
  bool SetDouble(double x, bool truncate, int decimals);
  void AssignRounded(const CNum& src, bool truncate, int decimals);
  void Round(int decimals);
  void Truncate(int decimals);
  void AddRaw(int64_t millionths);

  // Arithmetic into out, which may be one of the operands. Add, Subtract and MultiplyFast pass an invalid operand
  // on and count an empty one as zero; MultiplyNum and DivideNum compute with the raw values alone.
  static void Add(const CNum& a, const CNum& b, CNum& out);
  static void Subtract(const CNum& a, const CNum& b, CNum& out);
  // a cut to its own decimals first; the product is not rounded.
  static void MultiplyFast(const CNum& a, const CNum& b, CNum& out);
  // Exact to six decimals, then rounded (or cut) to out's decimals.
  static void MultiplyNum(const CNum& a, const CNum& b, CNum& out, bool truncate);
  // To six decimals with the seventh rounding (unless truncate), then to out's decimals. A zero divisor or a
  // quotient out of range makes out invalid through SetInvalid.
  static void DivideNum(const CNum& a, const CNum& b, CNum& out, bool truncate);
  static void NegateNum(const CNum& a, CNum& out);
  static void NegateKeepNull(const CNum& a, CNum& out);
  void AddInPlace(const CNum& b);
  void SubtractInPlace(const CNum& b);
  void MultiplyInPlace(const CNum& b);
  CNum& operator+=(const CNum& b) {
    AddInPlace(b);
    return *this;
  }
  int Compare(const CNum& b) const;

  // Conversions; the state is not looked at.
  int ToInt() const;
  double ToDouble() const;
  int GetIntegerDigits() const;

  // Text (see numtext.h for the program-wide characters). In the character arguments 1 stands for the program's
  // character and 0 for none.
  bool SetText(const char* text, char decimalChar, char groupChar);
  CString GetText(int style, char decimalChar, char groupChar) const;
  // The amount as the program's files hold it: plain, "." and all decimals, "#" when invalid. An amount past the
  // twelve whole digits that SetText reads back is written as "#" too, so that no file holds what its reader
  // refuses.
  CString GetFileText() const;
  // Whether the amount's text stays within those twelve whole digits (an invalid or empty amount does).
  bool FitsFileText() const;
  bool ParseDigits(const char* text, int kind);
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

 private:
  void RoundOrTruncate(int decimals, bool truncate);

  int64_t value_ = 0;
  int32_t state_ = kStateValid;
};

// The digit variants differ only in their decimals and type id; OnChanged stays the empty one of CNum.
template <class Self, int Decimals, int TypeId>
class CNumDigits : public CNum {
 public:
  using DigitType = Self;
  static constexpr int kDecimals = Decimals;
  int GetTypeId() const override { return TypeId; }
  int GetDecimals() const override { return Decimals; }

 protected:
  CNumDigits() = default;
  explicit CNumDigits(const CNum& other) : CNum(other) {}
  // Assignment from a double: rounded to the type's decimals, then OnChanged.
  void AssignDouble(double x) {
    SetDouble(x, false, Decimals);
    OnChanged();
  }
};

class CNum0 : public CNumDigits<CNum0, 0, kTypeNum0> {
 public:
  CNum0() = default;
  CNum0(const CNum0&) = default;
  CNum0(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  explicit CNum0(int units) : CNumDigits(CNum(units)) {}
  CNum0(double) = delete;
  CNum0& operator=(const CNum0& other) {
    Assign(other);
    return *this;
  }
  CNum0& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum1 : public CNumDigits<CNum1, 1, kTypeNum1> {
 public:
  CNum1() = default;
  CNum1(const CNum1&) = default;
  CNum1(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum1& operator=(const CNum1& other) {
    Assign(other);
    return *this;
  }
  CNum1& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum2 : public CNumDigits<CNum2, 2, kTypeNum2> {
 public:
  CNum2() = default;
  CNum2(const CNum2&) = default;
  CNum2(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum2& operator=(double x) {
    AssignDouble(x);
    return *this;
  }
  CNum2& operator=(const CNum2& other) {
    Assign(other);
    return *this;
  }
  CNum2& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum3 : public CNumDigits<CNum3, 3, kTypeNum3> {
 public:
  CNum3() = default;
  CNum3(const CNum3&) = default;
  CNum3(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum3& operator=(const CNum3& other) {
    Assign(other);
    return *this;
  }
  CNum3& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum4 : public CNumDigits<CNum4, 4, kTypeNum4> {
 public:
  CNum4() = default;
  CNum4(const CNum4&) = default;
  CNum4(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum4& operator=(const CNum4& other) {
    Assign(other);
    return *this;
  }
  CNum4& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum5 : public CNumDigits<CNum5, 5, kTypeNum5> {
 public:
  CNum5() = default;
  CNum5(const CNum5&) = default;
  CNum5(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum5& operator=(const CNum5& other) {
    Assign(other);
    return *this;
  }
  CNum5& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

class CNum6 : public CNumDigits<CNum6, 6, kTypeNum6> {
 public:
  CNum6() = default;
  CNum6(const CNum6&) = default;
  CNum6(const CNum& other) : CNumDigits(other) {}  // NOLINT: implicit, copies all six decimals
  CNum6& operator=(double x) {
    AssignDouble(x);
    return *this;
  }
  CNum6& operator=(const CNum6& other) {
    Assign(other);
    return *this;
  }
  CNum6& operator=(const CNum& other) {
    Assign(other);
    return *this;
  }
};

// The operator family over the seven digit types. A class derived from a digit type (a bound or form field)
// counts as that type.
template <class T>
concept DigitNum = std::derived_from<T, CNum> && requires { typename T::DigitType; };

template <DigitNum A, DigitNum B>
using MoreDecimalsOf =
    std::conditional_t<(A::DigitType::kDecimals >= B::DigitType::kDecimals), typename A::DigitType,
                       typename B::DigitType>;

template <DigitNum A>
typename A::DigitType operator-(const A& a) {
  typename A::DigitType out;
  CNum::NegateNum(a, out);
  return out;
}

template <DigitNum A>
typename A::DigitType NegateKeepNullTo(const A& a) {
  typename A::DigitType out;
  CNum::NegateKeepNull(a, out);
  return out;
}

template <DigitNum A, DigitNum B>
MoreDecimalsOf<A, B> operator+(const A& a, const B& b) {
  MoreDecimalsOf<A, B> out;
  CNum::Add(a, b, out);
  return out;
}

template <DigitNum A, DigitNum B>
MoreDecimalsOf<A, B> operator-(const A& a, const B& b) {
  MoreDecimalsOf<A, B> out;
  CNum::Subtract(a, b, out);
  return out;
}

// The left operand is cut to its own decimals, so it may not have more decimals than the right one.
template <DigitNum A, DigitNum B>
  requires(A::DigitType::kDecimals <= B::DigitType::kDecimals)
typename B::DigitType operator*(const A& a, const B& b) {
  typename B::DigitType out;
  CNum::MultiplyFast(a, b, out);
  return out;
}

template <DigitNum Result>
Result DivideNumTo(const CNum& a, const CNum& b, bool truncate) {
  Result out;
  CNum::DivideNum(a, b, out, truncate);
  return out;
}

template <DigitNum Result>
Result MultiplyNumTo(const CNum& a, const CNum& b, bool truncate) {
  Result out;
  CNum::MultiplyNum(a, b, out, truncate);
  return out;
}

// A percentage as a factor: 25 gives 0.25.
template <DigitNum Result>
  requires(Result::kDecimals >= 2)
Result PercentToFactor(const CNum& percent) {
  CNum2 hundredth;
  hundredth.SetRaw(CNum::kUnit / 100, false, 6);
  return MultiplyNumTo<Result>(percent, hundredth, false);
}

// Decimals from 0 to 5 give that digit type; -1, -2 and -3 (tens, hundreds, thousands) give a CNum0.
template <DigitNum Result, int Decimals = Result::kDecimals>
  requires(Decimals == Result::kDecimals && Decimals < 6) ||
          (std::same_as<Result, CNum0> && Decimals >= -3 && Decimals <= 0)
Result TruncNum(const CNum& a) {
  Result out;
  out.AssignRounded(a, true, Decimals);
  return out;
}

template <DigitNum Result, int Decimals = Result::kDecimals>
  requires(Decimals == Result::kDecimals && Decimals < 6) ||
          (std::same_as<Result, CNum0> && Decimals >= -3 && Decimals <= 0)
Result RoundNum(const CNum& a) {
  Result out;
  out.AssignRounded(a, false, Decimals);
  return out;
}

template <DigitNum Result>
Result NumFromDouble(double x) {
  Result out;
  out.SetDouble(x, false, Result::kDecimals);
  return out;
}

// Comparisons answer false as soon as either number is invalid, != included; empty counts as zero.
bool operator==(const CNum& a, const CNum& b);
bool operator!=(const CNum& a, const CNum& b);
bool operator<(const CNum& a, const CNum& b);
bool operator<=(const CNum& a, const CNum& b);
bool operator>(const CNum& a, const CNum& b);
bool operator>=(const CNum& a, const CNum& b);
