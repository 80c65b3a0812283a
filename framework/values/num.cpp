#include "framework/values/num.h"

#include <cmath>
#include <limits>

namespace {

constexpr int64_t kMostNegative = std::numeric_limits<int64_t>::min();
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// The step of the last kept digit for n decimals; n = -1, -2, -3 mean tens, hundreds and thousands.
int64_t StepForDecimals(int decimals) {
  int64_t step = 1;
  for (int i = decimals; i < 6; ++i) step *= 10;
  return step;
}

int ClampDecimals(int decimals) {
  if (decimals < 0) return decimals < -3 ? -3 : decimals;
  return decimals > 6 ? 6 : decimals;
}

uint64_t Magnitude(int64_t v) { return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v); }

// Checked 64-bit operations: false when the result overflowed or is the most negative value, which no number holds.
bool CheckedAdd(int64_t a, int64_t b, int64_t& result) {
  return !__builtin_add_overflow(a, b, &result) && result != kMostNegative;
}
bool CheckedSubtract(int64_t a, int64_t b, int64_t& result) {
  return !__builtin_sub_overflow(a, b, &result) && result != kMostNegative;
}
bool CheckedMultiply(int64_t a, int64_t b, int64_t& result) {
  return !__builtin_mul_overflow(a, b, &result) && result != kMostNegative;
}

}  // namespace

CNum::~CNum() = default;

void CNum::SetState(int32_t state) {
  if (state != kStateValid) value_ = 0;
  state_ = state;
}

void CNum::SetInvalid() {
  SetState(kStateInvalid);
  OnChanged();
}

void CNum::SetNull() {
  SetState(kStateEmpty);
  OnChanged();
}

void CNum::SetStateNotify(int32_t state) {
  if (state == kStateValid) return;
  SetState(state);
  OnChanged();
}

void CNum::Assign(const CNum& other) {
  value_ = other.value_;
  state_ = other.state_;
  OnChanged();
}

bool CNum::SetRaw(int64_t raw, bool truncate, int decimals) {
  if (raw == kMostNegative) {
    SetState(kStateInvalid);
    return false;
  }
  value_ = raw;
  state_ = kStateValid;
  RoundOrTruncate(decimals, truncate);
  return IsValid();
}

bool CNum::SetDouble(double x, bool truncate, int decimals) {
  // Rounded half away from zero at the sixth decimal; a double outside the 64-bit range (or not a number) gives
  // the most negative value, which SetRaw refuses.
  const double scaled = x * double(kUnit) + (x >= 0 ? 0.5 : -0.5);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  const int64_t raw = (scaled > -kLimit && scaled < kLimit) ? int64_t(scaled) : kMostNegative;
  return SetRaw(raw, truncate, decimals);
}

void CNum::AssignRounded(const CNum& src, bool truncate, int decimals) {
  value_ = src.value_;
  state_ = src.state_;
  RoundOrTruncate(decimals, truncate);
}

void CNum::Round(int decimals) { RoundOrTruncate(decimals, false); }

void CNum::Truncate(int decimals) { RoundOrTruncate(decimals, true); }

// Works on the magnitude so that both directions round half away from zero (or cut toward zero). A rounded value
// that would leave the 64-bit range makes the number invalid.
void CNum::RoundOrTruncate(int decimals, bool truncate) {
  decimals = ClampDecimals(decimals);
  if (decimals == 6) return;
  const uint64_t step = uint64_t(StepForDecimals(decimals));
  uint64_t m = Magnitude(value_);
  m = truncate ? m - m % step : (m + step / 2) - (m + step / 2) % step;
  if (m > uint64_t(kLargest)) {
    SetState(kStateInvalid);
    return;
  }
  value_ = value_ < 0 ? -int64_t(m) : int64_t(m);
}

void CNum::AddRaw(int64_t millionths) {
  if (!IsValid()) return;
  int64_t sum = 0;
  if (!CheckedAdd(value_, millionths, sum)) {
    SetInvalid();
    return;
  }
  value_ = sum;
  state_ = kStateValid;
  OnChanged();
}

void CNum::Add(const CNum& a, const CNum& b, CNum& out) {
  int64_t sum = 0;
  if (!a.IsValid() || !b.IsValid() || !CheckedAdd(a.value_, b.value_, sum)) {
    out.SetState(kStateInvalid);
    return;
  }
  out.value_ = sum;
  out.state_ = kStateValid;
}

void CNum::Subtract(const CNum& a, const CNum& b, CNum& out) {
  int64_t difference = 0;
  if (!a.IsValid() || !b.IsValid() || !CheckedSubtract(a.value_, b.value_, difference)) {
    out.SetState(kStateInvalid);
    return;
  }
  out.value_ = difference;
  out.state_ = kStateValid;
}

void CNum::MultiplyFast(const CNum& a, const CNum& b, CNum& out) {
  if (!a.IsValid() || !b.IsValid()) {
    out.SetState(kStateInvalid);
    return;
  }
  // a cut to its own decimals and b to the rest, so that their product is again in millionths.
  const int decimals = a.GetDecimals();
  const int64_t left = a.value_ / StepForDecimals(decimals);
  const int64_t right = b.value_ / StepForDecimals(6 - decimals);
  int64_t product = 0;
  if (!CheckedMultiply(left, right, product)) {
    out.SetState(kStateInvalid);
    return;
  }
  out.value_ = product;
  out.state_ = kStateValid;
}

void CNum::MultiplyNum(const CNum& a, const CNum& b, CNum& out, bool truncate) {
  // The exact product in millionths with its seventh and further decimals dropped, on the magnitudes.
  const uint64_t ma = Magnitude(a.value_), mb = Magnitude(b.value_);
  const unsigned __int128 product = (unsigned __int128)ma * mb / uint64_t(kUnit);
  if (product > uint64_t(kLargest)) {
    out.SetState(kStateInvalid);
    return;
  }
  const bool negative = (a.value_ < 0) != (b.value_ < 0);
  out.value_ = negative ? -int64_t(product) : int64_t(product);
  out.state_ = kStateValid;
  out.RoundOrTruncate(out.GetDecimals(), truncate);
}

void CNum::DivideNum(const CNum& a, const CNum& b, CNum& out, bool truncate) {
  const uint64_t u = Magnitude(a.value_), v = Magnitude(b.value_);
  if (v == 0) {
    out.SetInvalid();
    return;
  }
  uint64_t quotient = 0;
  // A quotient below one millionth is 0 without rounding up.
  if (u != 0 && v / u <= uint64_t(kUnit)) {
    // The quotient to six decimals, the seventh rounding half up unless truncating.
    const unsigned __int128 scaled = (unsigned __int128)u * uint64_t(kUnit);
    unsigned __int128 q = scaled / v;
    if (!truncate && (scaled % v) * 2 >= v) ++q;
    if (q > uint64_t(kLargest)) {
      out.SetInvalid();
      return;
    }
    quotient = uint64_t(q);
  }
  const bool negative = (a.value_ < 0) != (b.value_ < 0);
  out.value_ = negative ? -int64_t(quotient) : int64_t(quotient);
  out.state_ = kStateValid;
  if (quotient != 0) out.RoundOrTruncate(out.GetDecimals(), truncate);
}

void CNum::NegateNum(const CNum& a, CNum& out) {
  if (!a.IsValid() || a.value_ == kMostNegative) {
    out.SetInvalid();
    return;
  }
  out.value_ = -a.value_;
  out.state_ = kStateValid;
}

void CNum::NegateKeepNull(const CNum& a, CNum& out) {
  if (a.IsNull()) {
    out.SetState(kStateEmpty);
    return;
  }
  NegateNum(a, out);
}

void CNum::AddInPlace(const CNum& b) {
  Add(*this, b, *this);
  OnChanged();
}

void CNum::SubtractInPlace(const CNum& b) {
  Subtract(*this, b, *this);
  OnChanged();
}

void CNum::MultiplyInPlace(const CNum& b) {
  MultiplyFast(*this, b, *this);
  OnChanged();
}

int CNum::Compare(const CNum& b) const {
  if (value_ < b.value_) return -1;
  return value_ > b.value_ ? 1 : 0;
}

int CNum::ToInt() const {
  const int64_t units = value_ / kUnit;
  if (units > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (units < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(units);
}

double CNum::ToDouble() const { return double(value_) / double(kUnit); }

int CNum::GetIntegerDigits() const {
  if (!IsValid()) return -1;
  int digits = 0;
  for (uint64_t units = Magnitude(value_) / uint64_t(kUnit); units != 0; units /= 10) ++digits;
  return digits;
}

bool operator==(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) == 0; }
bool operator!=(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) != 0; }
bool operator<(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) < 0; }
bool operator<=(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) <= 0; }
bool operator>(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) > 0; }
bool operator>=(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.Compare(b) >= 0; }
