#include "platform/gdi/units.h"

#include <gtest/gtest.h>

namespace {

TEST(Units, ScaleRoundRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {15, 1, 20, 1},   {-15, 1, 20, -1}, {9, 1, 20, 0},   {-9, 1, 20, 0},       {10, 1, 20, 1},
      {-10, 1, 20, -1}, {29, 1, 20, 1},   {30, 1, 20, 2},  {-30, 1, 20, -2},     {7, 3, 0, 0},
      {1440, 96, 1440, 96}, {-1440, 96, 1440, -96}, {5, -3, 2, 8},  // b and c are taken as positive
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleRound(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(Units, ConversionsBetweenLengths) {
  struct Case {
    const char* name;
    int result, expected;
  };
  const Case cases[] = {
      {"DeviceToTwips 96 at 96", DeviceToTwips(96, 96), 1440},
      {"DeviceToTwips dpi 0", DeviceToTwips(96, 0), 0},
      {"DeviceToTwips -1 at 96", DeviceToTwips(-1, 96), -15},
      {"TwipsToDevice 1440 at 600", TwipsToDevice(1440, 600), 600},
      {"TwipsToDevice -7 at 96", TwipsToDevice(-7, 96), 0},
      {"TwipsToDevice -8 at 96", TwipsToDevice(-8, 96), -1},
      {"TenthsMmToTwips 254", TenthsMmToTwips(254), 1440},
      {"TenthsMmToTwips -127", TenthsMmToTwips(-127), -720},
      {"PointsToTwips 12", PointsToTwips(12), 240},
      {"PointsToTwips -3", PointsToTwips(-3), -60},
      {"TwipsToPoints 250", TwipsToPoints(250), 13},
      {"TwipsToPoints -250", TwipsToPoints(-250), -13},
      {"TwipsToHundredthsInch 1440", TwipsToHundredthsInch(1440), 100},
      {"TwipsToTenthsMm 1440", TwipsToTenthsMm(1440), 254},
      {"HundredthsInchToTwips 1", HundredthsInchToTwips(1), 14},
      {"TenthsMmToDevice 254 at 300", TenthsMmToDevice(254, 300), 300},
      {"TenthsMmToDevice -1 at 600", TenthsMmToDevice(-1, 600), -2},
      {"DeviceToPoints 96 at 96", DeviceToPoints(96, 96), 72},
      {"DeviceToPoints dpi 0", DeviceToPoints(5, 0), 0},
      {"DeviceToHundredthsInch 48 at 96", DeviceToHundredthsInch(48, 96), 50},
      {"DeviceToTenthsMm 96 at 96", DeviceToTenthsMm(96, 96), 254},
      {"DeviceToTenthsMm dpi 0", DeviceToTenthsMm(96, 0), 0},
      {"PointsToDevice 72 at 120", PointsToDevice(72, 120), 120},
      {"HundredthsInchToDevice 50 at 96", HundredthsInchToDevice(50, 96), 48},
      {"PointsToHundredthsInch 36", PointsToHundredthsInch(36), 50},
      {"PointsToTenthsMm 72", PointsToTenthsMm(72), 254},
      {"HundredthsInchToPoints 100", HundredthsInchToPoints(100), 72},
      {"TenthsMmToPoints 254", TenthsMmToPoints(254), 72},
      {"HundredthsInchToTenthsMm 100", HundredthsInchToTenthsMm(100), 254},
      {"TenthsMmToHundredthsInch -254", TenthsMmToHundredthsInch(-254), -100},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(Units, DpiScalingFollowsTheScreen) {
  EXPECT_EQ(DpiScaleX(96), 96);
  SetScreenDpi(120, 144);
  EXPECT_EQ(DpiScaleX(96), 120);
  EXPECT_EQ(DpiScaleY(96), 144);
  EXPECT_EQ(DpiScaleX(3), 4);    // 3.75 rounds up
  EXPECT_EQ(DpiScaleX(-3), -4);  // and away from zero below it
  SetScreenDpi(96, 96);
  EXPECT_EQ(DpiScaleY(13), 13);
}

TEST(Units, MulDivRoundsToNearest) {
  EXPECT_EQ(MulDiv(10, 1, 4), 3);  // 2.5
  EXPECT_EQ(MulDiv(-10, 1, 4), -3);
  EXPECT_EQ(MulDiv(7, 5, -2), -18);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);  // the product does not overflow
}

}  // namespace
