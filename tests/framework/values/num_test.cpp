/*
 * Checks the fixed-point decimal types CNum and CNum0 to CNum6, which hold a 64-bit count of
 * millionths, so raw 1250000 is 1.25 whatever the type. The type's number of decimals matters when
 * an operation rounds or cuts, not when one type is copied to another. Raw, Invalid and Empty
 * build operands in the three states, and tables feed them to the static operations, the
 * operators, the helper templates and the conversions. A result too large to hold is expected to
 * become an invalid number with raw value 0, not a wrapped one.
 */
#include "framework/values/num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Passing 6 as the number of decimals keeps all the digits, so even Raw<CNum0>(500000) holds a
// half. The most negative int64_t cannot be built this way, because SetRaw refuses it and leaves
// the number invalid.
template <class T = CNum6>
T Raw(int64_t raw) {
  T n;
  n.SetRaw(raw, true, 6);
  return n;
}

template <class T = CNum6>
T Invalid() {
  T n;
  n.SetInvalid();
  return n;
}

template <class T = CNum6>
T Empty() {
  T n;
  n.SetNull();
  return n;
}

// Counts change notifications, as bound and form fields do.
class CCountingNum : public CNum2 {
 public:
  using CNum2::operator=;
  void OnChanged() override { ++changes; }
  int changes = 0;
};

TEST(NumTypes, DecimalsAndTypeIds) {
  const CNum plain;
  const CNum0 n0;
  const CNum1 n1;
  const CNum2 n2;
  const CNum3 n3;
  const CNum4 n4;
  const CNum5 n5;
  const CNum6 n6;
  // The index in this array is the number of decimals, which the loop relies on for both
  // expectations. A plain CNum shares its type id, 14, with CNum6.
  const CNum* all[] = {&n0, &n1, &n2, &n3, &n4, &n5, &n6};
  for (int digits = 0; digits <= 6; ++digits) {
    EXPECT_EQ(all[digits]->GetDecimals(), digits);
    EXPECT_EQ(all[digits]->GetTypeId(), kTypeNum0 + digits);
    EXPECT_FALSE(all[digits]->IsComposite());
  }
  EXPECT_EQ(plain.GetDecimals(), 6);
  EXPECT_EQ(plain.GetTypeId(), 14);
  EXPECT_EQ(n6.GetTypeId(), 14);
}

TEST(NumStates, DefaultIsValidZeroAndStatesZeroTheValue) {
  CNum2 n;
  EXPECT_TRUE(n.IsValid());
  EXPECT_TRUE(n.HasValue());
  EXPECT_FALSE(n.IsNull());
  EXPECT_EQ(n.GetRaw(), 0);

  // A nonzero value goes in first, so that the zero read after SetNull must come from SetNull
  // itself.
  n = Raw(5000000);
  n.SetNull();
  EXPECT_EQ(n.GetRaw(), 0);
  EXPECT_EQ(n.ToDouble(), 0.0);
  EXPECT_TRUE(n.IsValid());
  EXPECT_FALSE(n.HasValue());
  EXPECT_TRUE(n.IsNull());

  n = Raw(5000000);
  n.SetInvalid();
  EXPECT_EQ(n.GetRaw(), 0);
  EXPECT_FALSE(n.IsValid());
  EXPECT_FALSE(n.HasValue());
}

TEST(NumStates, WhichOperationsNotify) {
  CCountingNum n;
  n.SetState(kStateInvalid);
  // SetStateNotify stays silent when the new state is valid, while its call with kStateEmpty below
  // belongs to the nine that are counted.
  n.SetStateNotify(kStateValid);
  n.SetRaw(1, false, 6);
  n.SetDouble(1.5, false, 6);
  n.AssignRounded(Raw(7), false, 2);
  n.Round(0);
  n.Truncate(0);
  EXPECT_EQ(n.changes, 0);

  n.SetInvalid();
  n.SetNull();
  n.SetStateNotify(kStateEmpty);
  // This and the next assignment reach the operators of CNum2 through the using declaration in
  // CCountingNum. Without it, the assignment operators that the compiler declares for the derived
  // class would hide them.
  n = Raw(3);
  n = 2.5;
  n += Raw(1);
  n.SubtractInPlace(Raw(1));
  n.MultiplyInPlace(Raw(1));
  n.AddRaw(1);
  EXPECT_EQ(n.changes, 9);
}

// Converting between the types copies the raw value and the state without rounding: 1.239 stays
// 1.239 in a CNum2 and even in a CNum0. Code that needs a value with the type's own decimals has
// to round it explicitly.
TEST(NumConstruction, FromIntAndBetweenTypesKeepsAllDecimals) {
  EXPECT_EQ(CNum(-7).GetRaw(), -7000000);
  EXPECT_EQ(CNum0(2147483647).GetRaw(), 2147483647000000);
  const CNum6 precise = Raw(1239000);
  const CNum2 copied(precise);
  EXPECT_EQ(copied.GetRaw(), 1239000);
  CNum0 assigned;
  assigned = copied;
  EXPECT_EQ(assigned.GetRaw(), 1239000);
  const CNum2 empty(Empty());
  EXPECT_TRUE(empty.IsNull());
}

// The range is symmetric, from -kMax to kMax, so negating a held value cannot overflow; kMin has
// no positive counterpart in 64 bits. The second argument of SetRaw chooses cutting over rounding:
// 2.345 to two decimals rounds to 2.35, while -2.345 is cut toward zero to -2.34.
TEST(NumSetting, SetRawRefusesTheMostNegativeValue) {
  CNum6 n;
  EXPECT_FALSE(n.SetRaw(kMin, false, 6));
  EXPECT_FALSE(n.IsValid());
  EXPECT_TRUE(n.SetRaw(kMin + 1, false, 6));
  EXPECT_EQ(n.GetRaw(), kMin + 1);
  EXPECT_TRUE(n.SetRaw(2345000, false, 2));
  EXPECT_EQ(n.GetRaw(), 2350000);
  EXPECT_TRUE(n.SetRaw(-2345000, true, 2));
  EXPECT_EQ(n.GetRaw(), -2340000);
}

TEST(NumSetting, SetDouble) {
  struct Case {
    double x;
    int decimals;
    bool valid;
    int64_t raw;
  };
  // The double nearest to 1.005 lies slightly below it, so rounding straight to two decimals would
  // give 1.00. Going through 1005000 millionths first gives 1.01. The limit is on the scaled
  // value: 1e13 would need 1e19 millionths, beyond 64 bits, while 9e12 needs 9e18 and fits.
  const Case cases[] = {
      {1.005, 2, true, 1010000},  // rounded to six decimals first, which absorbs the representation error
      {-1.005, 2, true, -1010000},
      {0.0000005, 6, true, 1},
      {-0.0000005, 6, true, -1},
      {2.5, 0, true, 3000000},
      {1e13, 6, false, 0},
      {-1e13, 6, false, 0},
      {9e12, 6, true, 9000000000000000000},
      {std::nan(""), 2, false, 0},
      {std::numeric_limits<double>::infinity(), 2, false, 0},
  };
  for (const Case& c : cases) {
    CNum6 n;
    EXPECT_EQ(n.SetDouble(c.x, false, c.decimals), c.valid) << c.x;
    EXPECT_EQ(n.IsValid(), c.valid) << c.x;
    EXPECT_EQ(n.GetRaw(), c.raw) << c.x;
  }
  EXPECT_EQ(NumFromDouble<CNum2>(1.005).GetRaw(), 1010000);
  EXPECT_EQ(NumFromDouble<CNum0>(-2.5).GetRaw(), -3000000);
  static_assert(std::is_same_v<decltype(NumFromDouble<CNum4>(1.0)), CNum4>);
  CNum2 assigned;
  // Assigning a double rounds to the type's decimals, unlike assigning another number type: 0.125
  // becomes 0.13.
  assigned = 0.125;
  EXPECT_EQ(assigned.GetRaw(), 130000);
  CNum6 assigned6;
  assigned6 = 0.1234565;
  EXPECT_EQ(assigned6.GetRaw(), 123457);
}

TEST(NumRounding, EveryNumberOfDecimals) {
  struct Case {
    int decimals;
    int64_t raw;
    int64_t rounded;
    int64_t truncated;
  };
  // Rounding takes halves away from zero and truncation goes toward zero, for both signs. Negative
  // decimals work on tens, hundreds and thousands: with -3, 1500 rounds to 2000 and is cut to
  // 1000, and -1999 is cut to -1000.
  const Case cases[] = {
      {6, 1234567, 1234567, 1234567},
      {5, 1234565, 1234570, 1234560},
      {4, 1234550, 1234600, 1234500},
      {3, 1234500, 1235000, 1234000},
      {2, 2345000, 2350000, 2340000},
      {2, -2345000, -2350000, -2340000},
      {2, 5000, 10000, 0},
      {2, -5000, -10000, 0},
      {2, 4999, 0, 0},
      {1, 1250000, 1300000, 1200000},
      {0, 2500000, 3000000, 2000000},
      {0, -2500000, -3000000, -2000000},
      {0, 2499999, 2000000, 2000000},
      {-1, 1234567000000, 1234570000000, 1234560000000},
      {-2, 1234567000000, 1234600000000, 1234500000000},
      {-3, 1234567000000, 1235000000000, 1234000000000},
      {-3, 1500000000, 2000000000, 1000000000},
      {-3, -1500000000, -2000000000, -1000000000},
      {-3, -1999000000, -2000000000, -1000000000},
      {-9, 1234567000000, 1235000000000, 1234000000000},  // clamped to thousands
      {9, 1234567, 1234567, 1234567},                     // clamped to six decimals
  };
  for (const Case& c : cases) {
    CNum6 rounded = Raw(c.raw), truncated = Raw(c.raw);
    rounded.Round(c.decimals);
    truncated.Truncate(c.decimals);
    EXPECT_EQ(rounded.GetRaw(), c.rounded) << c.raw << " to " << c.decimals;
    EXPECT_EQ(truncated.GetRaw(), c.truncated) << c.raw << " to " << c.decimals;
  }
}

// The largest number is 9223372036854.775807. Rounded to units it would be 9223372036855, which no
// longer fits, so the result is invalid, whereas truncation shrinks the magnitude and still
// succeeds. To thousands, the negative end would become -9223372037000, also out of range.
TEST(NumRounding, NearTheLargestMagnitudeBecomesInvalidInsteadOfWrapping) {
  CNum6 n = Raw(kMax);
  n.Round(0);
  EXPECT_FALSE(n.IsValid());
  n = Raw(kMax);
  n.Truncate(0);
  EXPECT_EQ(n.GetRaw(), kMax - kMax % 1000000);
  n = Raw(-kMax);
  n.Round(-3);
  EXPECT_FALSE(n.IsValid());
}

TEST(NumRounding, RoundNumAndTruncNumResultTypes) {
  const CNum6 value = Raw(-1999500000);
  EXPECT_EQ(RoundNum<CNum0>(value).GetRaw(), -2000000000);
  EXPECT_EQ(TruncNum<CNum0>(value).GetRaw(), -1999000000);
  // The second template argument replaces the decimals taken from the result type, so a CNum0 can
  // be rounded to tens or thousands. The extra parentheses keep the comma between the template
  // arguments from splitting the macro's arguments.
  EXPECT_EQ((RoundNum<CNum0, -1>(value).GetRaw()), -2000000000);
  EXPECT_EQ((TruncNum<CNum0, -1>(value).GetRaw()), -1990000000);
  EXPECT_EQ((RoundNum<CNum0, -2>(value).GetRaw()), -2000000000);
  EXPECT_EQ((TruncNum<CNum0, -3>(value).GetRaw()), -1000000000);
  EXPECT_EQ(RoundNum<CNum3>(Raw(1234567)).GetRaw(), 1235000);
  EXPECT_EQ(TruncNum<CNum5>(Raw(1234567)).GetRaw(), 1234560);
  static_assert(std::is_same_v<decltype(RoundNum<CNum0, -3>(value)), CNum0>);
  static_assert(std::is_same_v<decltype(TruncNum<CNum4>(value)), CNum4>);
  EXPECT_FALSE(RoundNum<CNum2>(Invalid()).IsValid());
  EXPECT_TRUE(RoundNum<CNum2>(Empty()).IsNull());
}

TEST(NumArithmetic, AddAndSubtractAtTheBoundaries) {
  struct Case {
    int64_t a;
    char op;
    int64_t b;
    bool valid;
    int64_t raw;
  };
  // Rows come in pairs just inside and just outside the range. Subtracting -kMax from 0 gives kMax
  // and is allowed, because the limit applies to the result and not to the operands.
  const Case cases[] = {
      {kMax - 1, '+', 1, true, kMax},
      {kMax, '+', 1, false, 0},
      {-kMax, '+', -1, false, 0},  // would be the most negative value, which no number holds
      {-kMax, '+', kMax, true, 0},
      {kMax, '+', -kMax, true, 0},
      {kMax, '-', -1, false, 0},
      {-kMax, '-', 1, false, 0},
      {-kMax, '-', -kMax, true, 0},
      {0, '-', -kMax, true, kMax},
      {1500000, '-', 2500000, true, -1000000},
  };
  for (const Case& c : cases) {
    CNum6 out;
    if (c.op == '+') CNum::Add(Raw(c.a), Raw(c.b), out);
    else CNum::Subtract(Raw(c.a), Raw(c.b), out);
    EXPECT_EQ(out.IsValid(), c.valid) << c.a << c.op << c.b;
    EXPECT_EQ(out.GetRaw(), c.raw) << c.a << c.op << c.b;
  }
}

TEST(NumArithmetic, StatesOfOperands) {
  CNum6 out;
  CNum::Add(Empty(), Raw(5000000), out);
  EXPECT_TRUE(out.HasValue());
  EXPECT_EQ(out.GetRaw(), 5000000);
  // Adding two empty numbers gives a valid zero, not an empty number, so a sum does not show
  // whether it had any input.
  CNum::Add(Empty(), Empty(), out);
  EXPECT_TRUE(out.HasValue());
  CNum::Add(Invalid(), Raw(5000000), out);
  EXPECT_FALSE(out.IsValid());
  CNum::Subtract(Raw(5000000), Invalid(), out);
  EXPECT_FALSE(out.IsValid());
  CNum::MultiplyFast(Invalid(), Raw(1), out);
  EXPECT_FALSE(out.IsValid());
  // MultiplyNum and DivideNum compute with the raw values: an invalid operand counts as zero.
  CNum::MultiplyNum(Invalid(), Raw(2000000), out, false);
  EXPECT_TRUE(out.HasValue());
  EXPECT_EQ(out.GetRaw(), 0);
  CNum::DivideNum(Invalid(), Raw(2000000), out, false);
  EXPECT_TRUE(out.HasValue());
  // An empty divisor has the raw value 0, so this fails as a division by zero.
  CNum::DivideNum(Raw(2000000), Empty(), out, false);
  EXPECT_FALSE(out.IsValid());
}

// Each operation must finish reading both operands before it writes the result, because here all
// three are the same object. The values run 1.25 + 1.25 = 2.5, then 2.5 * 2.5 = 6.25, then 6.25 /
// 6.25 = 1.
TEST(NumArithmetic, OutputMayBeAnOperand) {
  CNum2 a = Raw(1250000);
  CNum::Add(a, a, a);
  EXPECT_EQ(a.GetRaw(), 2500000);
  CNum::MultiplyNum(a, a, a, false);
  EXPECT_EQ(a.GetRaw(), 6250000);
  CNum::DivideNum(a, a, a, false);
  EXPECT_EQ(a.GetRaw(), 1000000);
}

TEST(NumArithmetic, MultiplyFastCutsTheLeftOperand) {
  struct Case {
    int leftDecimals;
    int64_t a;
    int64_t b;
    bool valid;
    int64_t raw;
  };
  const Case cases[] = {
      {2, 1250000, 1250000, true, 1562500},  // 1.25 * 1.25 keeps 1.5625
      {0, 3000000, 500000, true, 1500000},
      {2, 2999000, 1000000, true, 2990000},   // the left operand is cut to 2.99 first
      {0, 2999999, 1000000, true, 2000000},   // and to 2 with no decimals
      {6, 1, 999999, true, 0},                // the right operand keeps no decimals then
      {0, -3000000, 1500000, true, -4500000},
      {0, 3000000000000, 3074457345618, true, 9223372036854000000},
      {0, 3000000000000, 3074457345619, false, 0},
      {0, -9223372036000000, 1000001000000, false, 0},
  };
  for (const Case& c : cases) {
    CNum6 left = Raw(c.a), out;
    CNum6 right = Raw(c.b);
    const CNum0 l0(left);
    const CNum2 l2(left);
    // The candidates hold the same raw value, since conversion keeps it, so only the decimals of
    // the left operand's type differ. That number decides where both operands are cut.
    const CNum* a = c.leftDecimals == 0 ? static_cast<const CNum*>(&l0)
                    : c.leftDecimals == 2 ? static_cast<const CNum*>(&l2)
                                          : &left;
    CNum::MultiplyFast(*a, right, out);
    EXPECT_EQ(out.IsValid(), c.valid) << c.a << " * " << c.b;
    EXPECT_EQ(out.GetRaw(), c.raw) << c.a << " * " << c.b;
  }
}

TEST(NumArithmetic, MultiplyNum) {
  struct Case {
    int64_t a;
    int64_t b;
    bool truncate;
    int64_t raw;  // into a CNum2
  };
  // The exact product is first cut to six decimals and then rounded, or cut again, to the decimals
  // of the output type. So 0.5 * 1.999999 = 0.9999995 becomes 0.999999 and then 1.00 in a CNum2,
  // but stays 0.999999 in a CNum6.
  const Case cases[] = {
      {1250000, 1250000, false, 1560000},
      {1250000, 1250000, true, 1560000},
      {5000, 1000000, false, 10000},  // 0.005 rounds to 0.01
      {-5000, 1000000, false, -10000},
      {5000, 1000000, true, 0},
      {-1250000, 1250000, false, -1560000},
      {-1250000, -1250000, false, 1560000},
      {500000, 1999999, false, 1000000},  // 0.9999995 drops its seventh decimal before rounding
      {1, 1, false, 0},
  };
  for (const Case& c : cases) {
    const CNum2 product = MultiplyNumTo<CNum2>(Raw(c.a), Raw(c.b), c.truncate);
    EXPECT_TRUE(product.HasValue());
    EXPECT_EQ(product.GetRaw(), c.raw) << c.a << " * " << c.b;
  }
  EXPECT_EQ(MultiplyNumTo<CNum6>(Raw(500000), Raw(1999999), false).GetRaw(), 999999);
  // The product of the raw values is about 9.2e24, far beyond 64 bits, yet the result fits once it
  // is divided by a million. The intermediate product therefore has to be held in a wider form.
  EXPECT_EQ(MultiplyNumTo<CNum6>(Raw(3037000499000), Raw(3037000499000), false).GetRaw(), 9223372030926249001);
}

// 3037001 squared is 9223375074001, just above the largest number, 9223372036854.775807. The last
// step shows that an output left invalid by an earlier failure becomes valid again when a later
// result fits.
TEST(NumArithmetic, MultiplyNumOverflow) {
  CNum6 out = Raw(7);
  CNum::MultiplyNum(Raw(3037001000000), Raw(3037001000000), out, false);
  EXPECT_FALSE(out.IsValid());
  CNum::MultiplyNum(Raw(kMax), Raw(1000001), out, false);
  EXPECT_FALSE(out.IsValid());
  CNum::MultiplyNum(Raw(kMax), Raw(-1000000), out, false);
  EXPECT_EQ(out.GetRaw(), -kMax);
}

TEST(NumArithmetic, DivideNum) {
  struct Case {
    int64_t a;
    int64_t b;
    bool truncate;
    int decimals;
    bool valid;
    int64_t raw;
  };
  // The quotient is brought to six decimals first and then to those of the output, rounding or
  // cutting in both steps. For 0.014999 / 3 rounding gives 5000 millionths and then 0.01, while
  // cutting gives 4999 and then 0.00.
  const Case cases[] = {
      {1000000, 0, false, 2, false, 0},
      {0, 3000000, false, 2, true, 0},
      {1000000, 3000000, false, 2, true, 330000},
      {2000000, 3000000, false, 2, true, 670000},
      {2000000, 3000000, true, 2, true, 660000},
      {-2000000, 3000000, false, 2, true, -670000},
      {-2000000, -3000000, false, 2, true, 670000},
      {14999, 3000000, false, 2, true, 10000},  // 0.0049996... is first rounded to 0.005000
      {14999, 3000000, true, 2, true, 0},
      {2000000, 3000000, false, 6, true, 666667},
      {2000000, 3000000, true, 6, true, 666666},
      {1, 1500000, false, 6, true, 0},  // below one millionth
      {2, 2000001, false, 6, true, 1},
      {-1, -1, false, 6, true, 1000000},
      {kMax, 1000000, false, 6, true, kMax},
      {kMax, 999999, false, 6, false, 0},
      {kMax, kMax, false, 6, true, 1000000},
      {kMax / 3, kMax, false, 6, true, 333333},
      {1000000, kMax, false, 6, true, 0},
      {9223372036854775, 1000, false, 0, false, 0},  // fits at six decimals, not once rounded to units
  };
  for (const Case& c : cases) {
    CNum6 out6;
    CNum2 out2;
    CNum0 out0;
    // The output's type decides the final rounding, so the row picks it by its number of decimals.
    // Binding a reference makes DivideNum write into the chosen object itself, not into a copy
    // reduced to the base class.
    CNum& out = c.decimals == 6 ? static_cast<CNum&>(out6) : c.decimals == 2 ? static_cast<CNum&>(out2) : out0;
    CNum::DivideNum(Raw(c.a), Raw(c.b), out, c.truncate);
    EXPECT_EQ(out.IsValid(), c.valid) << c.a << " / " << c.b;
    EXPECT_EQ(out.GetRaw(), c.raw) << c.a << " / " << c.b;
  }
}

// Only the failing division notifies; the successful one writes its result silently, so the count
// stays at 1.
TEST(NumArithmetic, DivisionFailureNotifies) {
  CCountingNum out;
  CNum::DivideNum(Raw(1), Raw(0), out, false);
  EXPECT_EQ(out.changes, 1);
  CNum::DivideNum(Raw(1), Raw(3), out, false);
  EXPECT_EQ(out.changes, 1);
}

TEST(NumArithmetic, Negate) {
  struct Case {
    CNum6 a;
    int32_t negated;
    int32_t keptNull;
    int64_t raw;
  };
  // The two functions differ only for an empty operand: NegateNum turns it into a valid zero,
  // NegateKeepNull leaves it empty. Negating -kMax fits because the range is symmetric.
  const Case cases[] = {
      {Raw(1500000), kStateValid, kStateValid, -1500000},
      {Raw(-kMax), kStateValid, kStateValid, kMax},
      {Empty(), kStateValid, kStateEmpty, 0},
      {Invalid(), kStateInvalid, kStateInvalid, 0},
  };
  for (const Case& c : cases) {
    CNum6 negated, keptNull;
    CNum::NegateNum(c.a, negated);
    CNum::NegateKeepNull(c.a, keptNull);
    EXPECT_EQ(negated.GetState(), c.negated);
    EXPECT_EQ(keptNull.GetState(), c.keptNull);
    EXPECT_EQ(negated.GetRaw(), c.raw);
    EXPECT_EQ(keptNull.GetRaw(), c.raw);
  }
  const CNum3 three = Raw<CNum3>(2500);
  const auto minus = -three;
  static_assert(std::is_same_v<decltype(minus), const CNum3>);
  EXPECT_EQ(minus.GetRaw(), -2500);
  EXPECT_TRUE(NegateKeepNullTo(Empty<CNum1>()).IsNull());
  static_assert(std::is_same_v<decltype(NegateKeepNullTo(three)), CNum3>);
}

// AddRaw counts in millionths. Once a sum has overflowed the number stays invalid through later
// additions, so one check after a run of them is enough; an empty number instead starts from zero
// and becomes valid.
TEST(NumArithmetic, AddRaw) {
  CNum6 n = Raw(kMax - 1);
  n.AddRaw(1);
  EXPECT_EQ(n.GetRaw(), kMax);
  n.AddRaw(1);
  EXPECT_FALSE(n.IsValid());
  n.AddRaw(5);
  EXPECT_FALSE(n.IsValid());
  n = Empty();
  n.AddRaw(5);
  EXPECT_TRUE(n.HasValue());
  EXPECT_EQ(n.GetRaw(), 5);
  n = Raw(-kMax);
  n.AddRaw(-1);
  EXPECT_FALSE(n.IsValid());
}

TEST(NumArithmetic, InPlace) {
  CNum2 n = Raw(1000000);
  n += Raw<CNum6>(1);
  EXPECT_EQ(n.GetRaw(), 1000001);
  n.SubtractInPlace(Raw(2000002));
  EXPECT_EQ(n.GetRaw(), -1000001);
  n.MultiplyInPlace(Raw(3000000));  // this is cut to -1.00 first
  EXPECT_EQ(n.GetRaw(), -3000000);
  n += Invalid();
  EXPECT_FALSE(n.IsValid());
}

// The result type of a mixed operation is the operand type with more decimals; for a product the right one's.
template <class A, class B, class Sum, class Product>
void ExpectResultTypes() {
  // These checks run at compile time, and calling the function merely makes the compiler
  // instantiate them. The default-constructed operands are never created.
  static_assert(std::is_same_v<decltype(A() + B()), Sum>);
  static_assert(std::is_same_v<decltype(A() - B()), Sum>);
  static_assert(std::is_same_v<decltype(B() + A()), Sum>);
  static_assert(std::is_same_v<decltype(A() * B()), Product>);
}

// Asks whether a * b compiles, which turns a forbidden product into a plain false instead of a
// build error. The checks below allow a product where the right operand has at least as many
// decimals as the left, and refuse the plain CNum as left operand.
template <class A, class B>
concept Multipliable = requires(A a, B b) { a * b; };

TEST(NumOperators, ResultTypesOfMixedOperations) {
  ExpectResultTypes<CNum0, CNum2, CNum2, CNum2>();
  ExpectResultTypes<CNum2, CNum2, CNum2, CNum2>();
  ExpectResultTypes<CNum1, CNum6, CNum6, CNum6>();
  ExpectResultTypes<CNum3, CNum4, CNum4, CNum4>();
  ExpectResultTypes<CNum0, CNum5, CNum5, CNum5>();
  ExpectResultTypes<CCountingNum, CNum4, CNum4, CNum4>();  // a derived field counts as its digit type
  static_assert(std::is_same_v<decltype(CCountingNum() + CNum0()), CNum2>);
  static_assert(!Multipliable<CNum2, CNum0>);
  static_assert(!Multipliable<CNum6, CNum5>);
  static_assert(Multipliable<CNum5, CNum6>);
  static_assert(!Multipliable<CNum, CNum2>);
  static_assert(std::is_same_v<decltype(DivideNumTo<CNum3>(CNum0(), CNum6(), false)), CNum3>);
  static_assert(std::is_same_v<decltype(MultiplyNumTo<CNum1>(CNum0(), CNum6(), false)), CNum1>);
  static_assert(std::is_same_v<decltype(PercentToFactor<CNum5>(CNum2())), CNum5>);
}

TEST(NumOperators, ComputeWithTheOperationsTheyName) {
  const CNum0 three(3);
  const CNum2 half = Raw<CNum2>(500000);
  EXPECT_EQ((three * half).GetRaw(), 1500000);
  EXPECT_EQ((half * half).GetRaw(), 250000);
  // The left operand carries a hidden third decimal, and the * operator cuts it as MultiplyFast
  // does: 2.999 counts as 2.99.
  EXPECT_EQ((Raw<CNum2>(2999000) * Raw(1000000)).GetRaw(), 2990000);
  EXPECT_EQ((three + half).GetRaw(), 3500000);
  EXPECT_EQ((half - three).GetRaw(), -2500000);
  EXPECT_FALSE((Raw<CNum6>(kMax) + Raw<CNum6>(1)).IsValid());
  EXPECT_FALSE((Raw<CNum0>(-kMax) - Raw<CNum0>(1)).IsValid());
  EXPECT_EQ(DivideNumTo<CNum2>(CNum0(1), three, false).GetRaw(), 330000);
  EXPECT_EQ(DivideNumTo<CNum2>(CNum0(2), three, false).GetRaw(), 670000);
  EXPECT_FALSE(DivideNumTo<CNum2>(three, CNum0(), false).IsValid());
  EXPECT_EQ(MultiplyNumTo<CNum2>(Raw<CNum2>(1250000), Raw<CNum2>(1250000), false).GetRaw(), 1560000);
}

TEST(NumOperators, PercentToFactor) {
  EXPECT_EQ(PercentToFactor<CNum2>(CNum0(25)).GetRaw(), 250000);
  EXPECT_EQ(PercentToFactor<CNum4>(Raw(31420000)).GetRaw(), 314200);
  EXPECT_EQ(PercentToFactor<CNum2>(Raw(31420000)).GetRaw(), 310000);
  // Division by 100 leaves -0.01234567, and the digits after the sixth decimal are dropped, not
  // rounded. Rounding to the result type comes afterwards, so -0.15 percent, which is -0.0015,
  // becomes -0.002 in a CNum3.
  EXPECT_EQ(PercentToFactor<CNum6>(Raw(-1234567)).GetRaw(), -12345);
  EXPECT_EQ(PercentToFactor<CNum3>(Raw(-150000)).GetRaw(), -2000);
}

// With an invalid operand all six operators answer false, including !=, so !(a == b) and a != b
// are not interchangeable. Sorting or searching with these operators needs valid numbers.
TEST(NumComparison, InvalidAnswersFalseAndEmptyIsZero) {
  struct Case {
    CNum6 a;
    CNum6 b;
    bool eq, ne, lt, le, gt, ge;
  };
  const Case cases[] = {
      {Raw(1), Raw(2), false, true, true, true, false, false},
      {Raw(2), Raw(1), false, true, false, false, true, true},
      {Raw(-kMax), Raw(kMax), false, true, true, true, false, false},
      {Raw(5), Raw(5), true, false, false, true, false, true},
      {Empty(), Raw(0), true, false, false, true, false, true},
      {Empty(), Raw(1), false, true, true, true, false, false},
      {Invalid(), Raw(0), false, false, false, false, false, false},
      {Raw(0), Invalid(), false, false, false, false, false, false},
      {Invalid(), Invalid(), false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, c.ne);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a <= c.b, c.le);
    EXPECT_EQ(c.a > c.b, c.gt);
    EXPECT_EQ(c.a >= c.b, c.ge);
  }
  EXPECT_EQ(Invalid().Compare(Raw(0)), 0);  // Compare looks at the raw values only
  EXPECT_EQ(Raw(-1).Compare(Raw(0)), -1);
  // Different types can be compared directly because their raw values share one scale.
  EXPECT_TRUE(CNum0(1) == Raw<CNum2>(1000000));
}

TEST(NumConversion, ToIntToDoubleAndIntegerDigits) {
  struct Case {
    CNum6 n;
    int toInt;
    double toDouble;
    int digits;
  };
  // ToInt drops the decimals toward zero and stops at the limits of int instead of wrapping, so
  // three thousand million becomes 2147483647. GetIntegerDigits counts the digits before the
  // decimal character without the sign: 0 for a value below one, and -1 to mark an invalid number.
  const Case cases[] = {
      {Raw(3000000000000000), 2147483647, 3e9, 10},
      {Raw(-3000000000000000), -2147483647 - 1, -3e9, 10},
      {Raw(-2700000), -2, -2.7, 1},
      {Raw(999999), 0, 0.999999, 0},
      {Raw(kMax), 2147483647, 9223372036854.775807, 13},
      {Empty(), 0, 0.0, 0},
      {Invalid(), 0, 0.0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.n.ToInt(), c.toInt);
    EXPECT_DOUBLE_EQ(c.n.ToDouble(), c.toDouble);
    EXPECT_EQ(c.n.GetIntegerDigits(), c.digits);
  }
}

}  // namespace
