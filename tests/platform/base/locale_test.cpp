#include "platform/base/locale.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"

TEST(Locale, SwedishDefaults) {
  EXPECT_EQ(GetLocaleItem(LOCALE_SDECIMAL), ",");
  EXPECT_EQ(GetLocaleItem(LOCALE_STHOUSAND), "\xA0");
  EXPECT_EQ(GetLocaleItem(LOCALE_SDAYNAME1 + 5), "lördag");
  EXPECT_EQ(GetLocaleItem(LOCALE_SMONTHNAME1 + 11), "december");
}

TEST(Locale, BufferProtocol) {
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0), 2);
  char buffer[4];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, ";");
  char tiny[2];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, tiny, sizeof tiny), 0);
}

TEST(Locale, OverrideRestores) {
  {
    CLocaleOverride decimal(LOCALE_SDECIMAL, ".");
    CLocaleOverride failing(LOCALE_STHOUSAND, nullptr);
    EXPECT_EQ(GetLocaleItem(LOCALE_SDECIMAL), ".");
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, nullptr, 0), 0);
  }
  EXPECT_EQ(GetLocaleItem(LOCALE_SDECIMAL), ",");
  EXPECT_EQ(GetLocaleItem(LOCALE_STHOUSAND), "\xA0");
}

TEST(Clock, OverrideFixesTimeBeyond2038) {
  const int64_t year2040 = 2208988800;  // 2040-01-01 00:00 UTC
  {
    CClockOverride fixed(year2040);
    EXPECT_EQ(GetCurrentTime64(), year2040);
    std::tm tm{};
    ASSERT_TRUE(UtcTime64(GetCurrentTime64(), tm));
    EXPECT_EQ(tm.tm_year + 1900, 2040);
  }
  EXPECT_NE(GetCurrentTime64(), year2040);
}
