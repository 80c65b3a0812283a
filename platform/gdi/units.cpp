#include "platform/gdi/units.h"

#include <cstdint>
#include <cstdlib>

namespace {

int screenDpiX = 96;
int screenDpiY = 96;

uint32_t Magnitude(int v) { return v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v); }

// A division by a dpi of 0 answers 0.
int ScaleByDpi(int n, int b, int dpi) { return dpi == 0 ? 0 : ScaleRound(n, b, dpi); }

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * b;
  const int64_t half = std::llabs(int64_t(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t q = (std::llabs(product) + half) / std::llabs(int64_t(c));
  return int(negative ? -q : q);
}

int ScaleRound(int a, int b, int c) {
  const uint32_t divisor = Magnitude(c);
  if (divisor == 0) return 0;
  const uint32_t q = (Magnitude(a) * Magnitude(b) + divisor / 2) / divisor;
  return a < 0 ? -int(q) : int(q);
}

void SetScreenDpi(int dpiX, int dpiY) {
  screenDpiX = dpiX > 0 ? dpiX : 96;
  screenDpiY = dpiY > 0 ? dpiY : 96;
}
int GetScreenDpiX() { return screenDpiX; }
int GetScreenDpiY() { return screenDpiY; }
int DpiScaleX(int n) { return MulDiv(n, screenDpiX, 96); }
int DpiScaleY(int n) { return MulDiv(n, screenDpiY, 96); }

int TwipsToDevice(int n, int dpi) { return ScaleRound(n, dpi, 1440); }
int DeviceToTwips(int n, int dpi) { return ScaleByDpi(n, 1440, dpi); }
int PointsToTwips(int n) { return n * 20; }
int TwipsToPoints(int n) { return ScaleRound(n, 1, 20); }
int TwipsToHundredthsInch(int n) { return ScaleRound(n, 100, 1440); }
int TwipsToTenthsMm(int n) { return ScaleRound(n, 254, 1440); }
int HundredthsInchToTwips(int n) { return ScaleRound(n, 1440, 100); }
int TenthsMmToTwips(int n) { return ScaleRound(n, 1440, 254); }
int DeviceToPoints(int n, int dpi) { return ScaleByDpi(n, 72, dpi); }
int DeviceToHundredthsInch(int n, int dpi) { return ScaleByDpi(n, 100, dpi); }
int DeviceToTenthsMm(int n, int dpi) { return ScaleByDpi(n, 254, dpi); }
int PointsToDevice(int n, int dpi) { return ScaleRound(n, dpi, 72); }
int HundredthsInchToDevice(int n, int dpi) { return ScaleRound(n, dpi, 100); }
int TenthsMmToDevice(int n, int dpi) { return ScaleRound(n, dpi, 254); }
int PointsToHundredthsInch(int n) { return ScaleRound(n, 100, 72); }
int PointsToTenthsMm(int n) { return ScaleRound(n, 254, 72); }
int HundredthsInchToPoints(int n) { return ScaleRound(n, 72, 100); }
int TenthsMmToPoints(int n) { return ScaleRound(n, 72, 254); }
int HundredthsInchToTenthsMm(int n) { return ScaleRound(n, 254, 100); }
int TenthsMmToHundredthsInch(int n) { return ScaleRound(n, 100, 254); }
