#include <gtest/gtest.h>

#include "framework/values/date.h"
#include "platform/base/locale.h"
#include "platform/base/resources.h"
#include "tests/framework/values/fixedtoday.h"

namespace {

std::string Show(const CPDate& date) { return date.HasValue() ? date.GetText(2, '-').str() : "invalid"; }

struct WeekCase {
  CPDate date;
  int week;
};

TEST(Calendar, IsoWeekNumbers) {
  const WeekCase cases[] = {
      {{2012, 1, 1}, 52},  {{2012, 1, 2}, 1},   {{2012, 12, 30}, 52}, {{2012, 12, 31}, 1},  {{2013, 1, 6}, 1},
      {{2013, 1, 7}, 2},   {{2013, 12, 29}, 52}, {{2013, 12, 30}, 1},  {{2014, 1, 5}, 1},   {{2014, 12, 28}, 52},
      {{2014, 12, 29}, 1}, {{2015, 1, 4}, 1},   {{2015, 12, 28}, 53}, {{2015, 12, 31}, 53}, {{2016, 1, 1}, 53},
      {{2016, 1, 3}, 53},  {{2016, 1, 4}, 1},   {{2016, 12, 31}, 52}, {{2024, 12, 30}, 1},  {{2021, 1, 4}, 1},
      {{2021, 1, 3}, 53},  {{2026, 6, 15}, 25}, {{2020, 12, 31}, 53}, {{2019, 12, 30}, 1},
  };
  for (const WeekCase& c : cases) EXPECT_EQ(c.date.GetWeekNumber(), c.week) << Show(c.date);
  EXPECT_EQ(CPDate().GetWeekNumber(), -1);
  EXPECT_EQ(CPDateEx().GetWeekNumber(), -1);
}

TEST(Calendar, IsoWeekOfEveryDayAgreesWithTheLibrary) {
  // The C library's %V is the ISO 8601 week; compare it for every day of 2012..2016.
  for (CPDate date(2012, 1, 1); date <= CPDate(2016, 12, 31); date += 1) {
    std::tm tm{};
    tm.tm_year = date.GetYear() - 1900;
    tm.tm_mon = date.GetMonth() - 1;
    tm.tm_mday = date.GetDay();
    tm.tm_wday = date.GetWeekdaySunday();
    tm.tm_yday = date.GetDayOfYear() - 1;
    char week[4];
    strftime(week, sizeof week, "%V", &tm);
    ASSERT_EQ(date.GetWeekNumber(), atoi(week)) << Show(date);
  }
}

struct FirstDayCase {
  int week;
  int year;
  const char* monday;
};

TEST(Calendar, FirstDayOfAWeek) {
  const FirstDayCase cases[] = {
      {1, 2013, "2012-12-31"}, {52, 2012, "2012-12-24"}, {1, 2012, "2012-01-02"}, {53, 2015, "2015-12-28"},
      {1, 2016, "2016-01-04"}, {53, 2014, "invalid"},    {53, 2016, "invalid"},   {0, 2016, "invalid"},
      {52, 2014, "2014-12-22"}, {1, 2015, "2014-12-29"}, {60, 2016, "invalid"},   {-5, 2016, "invalid"},
  };
  for (const FirstDayCase& c : cases)
    EXPECT_EQ(Show(CPDate::GetFirstDayOfWeek(c.week, c.year)), c.monday) << c.week << "/" << c.year;
  for (int year = 2012; year <= 2016; ++year) {
    for (int week = 1; week <= 52; ++week) {
      const CPDate monday = CPDate::GetFirstDayOfWeek(week, year);
      ASSERT_EQ(monday.GetWeekday(), 0);
      ASSERT_EQ(monday.GetWeekNumber(), week);
    }
  }
}

TEST(Calendar, EasterSunday) {
  const struct {
    int year;
    const char* easter;
  } cases[] = {
      {2024, "2024-03-31"}, {2025, "2025-04-20"}, {2026, "2026-04-05"}, {2012, "2012-04-08"}, {2000, "2000-04-23"},
      {1818, "1818-03-22"}, {2285, "2285-03-22"}, {1943, "1943-04-25"}, {2038, "2038-04-25"}, {1583, "1583-04-10"},
      {325, "invalid"},     {4100, "invalid"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(CPDate::GetEasterSunday(c.year)), c.easter) << c.year;
  for (int year = 1583; year <= 4099; ++year) {
    const CPDate easter = CPDate::GetEasterSunday(year);
    ASSERT_EQ(easter.GetWeekday(), 6) << year;
    ASSERT_TRUE(easter >= CPDate(year, 3, 22) && easter <= CPDate(year, 4, 25)) << year;
  }
}

TEST(Calendar, HolidayDatesOfAYear) {
  const char* expected2026[] = {
      "invalid",    "2026-01-06", "2026-04-03", "2026-04-04", "2026-04-05", "2026-04-06", "2026-05-01",
      "2026-05-14", "2026-05-23", "2026-05-24", "2026-05-25", "2026-06-19", "2026-06-20", "2026-10-31",
      "2026-12-24", "2026-12-25", "2026-12-26", "2026-12-31", "2026-01-01", "2026-04-02", "2026-01-05",
      "2026-04-30", "2026-05-13", "2026-06-18", "2026-12-23", "2026-12-30", "2026-05-15", "2026-10-30",
      "invalid",    "invalid",    "2026-06-06", "2026-06-05", "invalid",
  };
  for (int kind = 0; kind <= 32; ++kind) EXPECT_EQ(Show(CPDate::GetHolidayDate(kind, 2026)), expected2026[kind]) << kind;
  for (int kind = 1; kind <= 31; ++kind) EXPECT_FALSE(CPDate::GetHolidayDate(kind, 4100).HasValue()) << kind;
  EXPECT_EQ(Show(CPDate::GetHolidayDate(11, 2025)), "2025-06-20");  // Midsummer Eve
  EXPECT_EQ(Show(CPDate::GetHolidayDate(13, 2024)), "2024-11-02");  // All Saints' Day
  const int fixed[] = {1, 6, 14, 15, 16, 17, 18, 20, 21, 24, 25, 30, 31};
  int fixedCount = 0;
  for (int kind = 0; kind <= 32; ++kind) fixedCount += CPDate::IsFixedHoliday(kind) ? 1 : 0;
  EXPECT_EQ(fixedCount, int(std::size(fixed)));
  for (int kind : fixed) EXPECT_TRUE(CPDate::IsFixedHoliday(kind)) << kind;
}

struct DayKindCase {
  CPDate date;
  bool holiday;
  bool workingDay;  // with eves off clear
  bool workingDayEvesOff;
};

TEST(Calendar, HolidaysAndWorkingDaysWithTheRuleChanges) {
  const DayKindCase cases[] = {
      {{2004, 5, 31}, true, false, false},    // Whit Monday, a holiday until 2004
      {{2005, 5, 16}, false, true, true},     // Whit Monday from 2005 is an ordinary day
      {{2005, 6, 6}, true, false, false},     // National Day from 2005
      {{2003, 6, 6}, false, true, true},      // 6 June before 2005, a Friday
      {{2026, 6, 19}, false, false, false},   // Midsummer Eve
      {{2026, 6, 20}, true, false, false},    // Midsummer Day
      {{2026, 12, 24}, false, true, false},   // Christmas Eve, a Thursday
      {{2026, 12, 31}, false, true, false},   // New Year's Eve
      {{2026, 4, 3}, true, false, false},     // Good Friday
      {{2026, 4, 6}, true, false, false},     // Easter Monday
      {{2026, 5, 14}, true, false, false},    // Ascension Day
      {{2026, 4, 2}, false, true, true},      // Maundy Thursday
      {{2026, 10, 31}, true, false, false},   // All Saints' Day
      {{2026, 1, 6}, true, false, false},     // Epiphany
      {{2026, 5, 1}, true, false, false},     // May Day
      {{2026, 6, 13}, false, false, false},   // a Saturday
      {{2026, 6, 14}, true, false, false},    // a Sunday
      {{2026, 6, 15}, false, true, true},     // a Monday
      {{2026, 12, 26}, true, false, false},   // Boxing Day
  };
  for (const DayKindCase& c : cases) {
    EXPECT_EQ(c.date.IsHoliday(), c.holiday) << Show(c.date);
    EXPECT_EQ(c.date.IsWorkingDay(false), c.workingDay) << Show(c.date);
    EXPECT_EQ(c.date.IsWorkingDay(true), c.workingDayEvesOff) << Show(c.date);
  }
  EXPECT_FALSE(CPDate().IsHoliday());
  EXPECT_FALSE(CPDate().IsWorkingDay(false));
}

TEST(Calendar, SwedishNamesFromTheStringTable) {
  EXPECT_EQ(CPDate::GetWeekdayName(0, false, false), "måndag");
  EXPECT_EQ(CPDate::GetWeekdayName(6, false, false), "söndag");
  EXPECT_EQ(CPDate::GetWeekdayName(3, false, true), "tors");
  EXPECT_EQ(CPDate::GetMonthName(1, false, false), "januari");
  EXPECT_EQ(CPDate::GetMonthName(12, false, false), "december");
  EXPECT_EQ(CPDate::GetMonthName(10, false, true), "okt");
  EXPECT_EQ(CPDate::GetWeekdayName(7, false, false), "");
  EXPECT_EQ(CPDate::GetWeekdayName(-1, true, false), "");
  EXPECT_EQ(CPDate::GetMonthName(0, false, false), "");
  EXPECT_EQ(CPDate::GetMonthName(13, true, true), "");
}

TEST(Calendar, NamesFromTheLocale) {
  EXPECT_EQ(CPDate::GetWeekdayName(3, true, true), "tor");
  EXPECT_EQ(CPDate::GetMonthName(3, true, false), "mars");
  CLocaleOverride english(LOCALE_SMONTHNAME1 + 2, "March");
  CLocaleOverride missing(LOCALE_SDAYNAME1 + 1, nullptr);
  EXPECT_EQ(CPDate::GetMonthName(3, true, false), "March");
  EXPECT_EQ(CPDate::GetMonthName(3, false, false), "mars");
  EXPECT_EQ(CPDate::GetWeekdayName(1, true, false), "");
}

TEST(Calendar, NamesFollowTheModulesOwnTable) {
  const StringResource table[] = {{837, "Monday\tTuesday"}};
  HINSTANCE module = GetModuleByName("calendar-test-module");
  AddStringTable(module, table);
  SetResourceModule(module);
  EXPECT_EQ(CPDate::GetWeekdayName(1, false, false), "Tuesday");
  EXPECT_EQ(CPDate::GetWeekdayName(2, false, false), "");
  EXPECT_EQ(CPDate::GetMonthName(2, false, false), "februari");  // a text the module lacks comes from the program
  SetResourceModule(nullptr);
  EXPECT_EQ(CPDate::GetWeekdayName(1, false, false), "tisdag");
}

}  // namespace
