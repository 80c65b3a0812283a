#include "framework/values/date.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "tests/framework/values/fixedtoday.h"

namespace {

// The date as year-month-day, "invalid" or "null", so that a table row states the whole outcome.
std::string DateShow(const CPDate& date) {
  if (date.IsNull()) return "null";
  if (!date.HasValue()) return "invalid";
  return date.GetText(2, '-').str();
}

class DateTest : public ::testing::Test {
 protected:
  CFixedToday today{2026, 6, 15};
};

struct ParseCase {
  const char* text;
  const char* expected;  // "invalid" when rejected
};

TEST_F(DateTest, ParsesTheProgramsInputFormsWithThePivotYear) {
  const ParseCase cases[] = {
      {"2024-03-15", "2024-03-15"}, {"2024/03/15", "2024-03-15"}, {"2024-03/15", "2024-03-15"},
      {"20240315", "2024-03-15"},   {"24-03-15", "2024-03-15"},   {"240315", "2024-03-15"},
      {"500101", "2050-01-01"},     {"510101", "1951-01-01"},     {"991231", "1999-12-31"},
      {"000229", "2000-02-29"},     {"01000101", "100-01-01"},   {"99991231", "9999-12-31"},
      {"2024-3-15", "invalid"},     {"24/3/15", "invalid"},       {"15.03.2024", "invalid"},
      {"03-15", "invalid"},         {"12345", "invalid"},         {"2024-03-15 ", "invalid"},
      {"2024-02-30", "invalid"},    {"20230229", "invalid"},      {"2024-13-01", "invalid"},
      {"00991231", "invalid"},      {"0315", "invalid"},          {"2024--0315", "invalid"},
      {"2024-03-15-", "invalid"},   {"1234567", "invalid"},       {"x40315", "invalid"},
  };
  for (const ParseCase& c : cases) {
    CPDate date;
    EXPECT_EQ(date.Parse(c.text), strcmp(c.expected, "invalid") != 0) << c.text;
    EXPECT_EQ(DateShow(date), c.expected) << c.text;
  }
}

struct CenturyCase {
  int rule;
  const char* text;
  const char* expected;
};

TEST_F(DateTest, CompletesTwoDigitYearsByEachCenturyRule) {
  const CenturyCase cases[] = {
      {0, "990101", "2099-01-01"}, {0, "260616", "2026-06-16"},
      {1, "260615", "2026-06-15"}, {1, "260616", "1926-06-16"}, {1, "270101", "1927-01-01"},
      {1, "251231", "2025-12-31"}, {2, "500101", "2050-01-01"}, {2, "510101", "1951-01-01"},
      {3, "240315", "invalid"},    {3, "20240315", "2024-03-15"},
  };
  for (const CenturyCase& c : cases) {
    CPDate::CenturyRule = c.rule;
    CPDate date;
    date.Parse(c.text);
    EXPECT_EQ(DateShow(date), c.expected) << "rule " << c.rule << ": " << c.text;
  }
}

// A clock outside 1970..2035 is not trusted: today is then invalid, holds 1969-12-31 and empties the entry.
TEST_F(DateTest, TodayKeepsAClockOutsideItsYearsOut) {
  struct ClockCase {
    int year, month, day;
    const char* expected;
  };
  const ClockCase cases[] = {
      {1969, 12, 31, "invalid"}, {1970, 1, 1, "1970-01-01"},   {2026, 6, 15, "2026-06-15"},
      {2035, 12, 31, "2035-12-31"}, {2036, 1, 1, "invalid"}, {2061, 3, 1, "invalid"},
  };
  for (const ClockCase& c : cases) {
    today.MoveTo(NoonOf(c.year, c.month, c.day));
    CPDate date;
    date.ParseNoDefault("not a date");
    const bool set = date.SetToday();
    EXPECT_EQ(DateShow(date), c.expected) << c.year;
    EXPECT_EQ(set, date.HasValue()) << c.year;
    EXPECT_EQ(date.GetEntryText(), set ? date.GetText(2, '-') : CString("#")) << c.year;
    if (set) continue;
    EXPECT_EQ(date.GetYear(), 1969) << c.year;
    EXPECT_EQ(date.GetMonth(), 12) << c.year;
    EXPECT_EQ(date.GetDay(), 31) << c.year;
  }
}

TEST_F(DateTest, TheCenturyFollowsTodayAtTheClocksLastYear) {
  today.MoveTo(NoonOf(2035, 6, 1));
  EXPECT_EQ(GetCurrentCentury(), 20);
  CPDate date;
  CPDate::CenturyRule = 1;
  EXPECT_TRUE(date.Parse("350601"));
  EXPECT_EQ(DateShow(date), "2035-06-01");
  EXPECT_TRUE(date.Parse("350602"));
  EXPECT_EQ(DateShow(date), "1935-06-02");
  EXPECT_EQ(CPDate(2101, 5, 6).GetText(0, '-'), "2101-05-06");
}

TEST_F(DateTest, ShortFormsTakeTheCurrentYearOnlyWhenAllowed) {
  CPDate date;
  CPDate::ShortInputAllowed = true;
  EXPECT_TRUE(date.Parse("0315"));
  EXPECT_EQ(DateShow(date), "2026-03-15");
  EXPECT_TRUE(date.Parse("315"));
  EXPECT_EQ(DateShow(date), "2026-03-15");
  EXPECT_FALSE(date.ParseNoDefault("0315"));
  CPDate::ShortInputAllowed = false;
  EXPECT_FALSE(date.Parse("315"));
}

TEST_F(DateTest, RejectedEntryIsKeptForShowingAgain) {
  CPDate date(2024, 1, 1);
  EXPECT_FALSE(date.Parse("2024-02-30"));
  EXPECT_EQ(date.GetEntryText(), "2024-02-30");
  EXPECT_EQ(date.GetText(), "");
  EXPECT_TRUE(date.Parse("240315"));
  EXPECT_EQ(date.GetEntryText(), "2024-03-15");
  date.Clear();
  EXPECT_EQ(date.GetEntryText(), "#");
  EXPECT_FALSE(date.Parse("20240315xyz", 11));
  EXPECT_EQ(date.GetEntryText(), "20240315xyz");
  EXPECT_TRUE(date.Parse("20240315xyz", 8));  // the length limits what is read
}

TEST_F(DateTest, EmptyTextMakesAnOptionalDateNullAndAPlainDateInvalid) {
  CPDateEx optional(2024, 1, 1);
  EXPECT_TRUE(optional.Parse(""));
  EXPECT_TRUE(optional.IsNull());
  EXPECT_TRUE(optional.IsValid());
  EXPECT_FALSE(optional.HasValue());

  CPDate plain(2024, 1, 1);
  EXPECT_FALSE(plain.Parse(""));
  EXPECT_FALSE(plain.IsValid());
  EXPECT_FALSE(plain.IsNull());
  EXPECT_FALSE(plain.Parse(nullptr));
}

struct TextCase {
  int style;
  char separator;
  const char* expected;
};

TEST_F(DateTest, WritesEachTextStyle) {
  const CPDate date(2024, 3, 15);
  const TextCase cases[] = {{2, '-', "2024-03-15"}, {1, '-', "24-03-15"}, {3, 0, "20240315"},
                            {0, '-', "24-03-15"},   {7, '/', "24/03/15"}, {2, 0, "20240315"}};
  for (const TextCase& c : cases) EXPECT_EQ(date.GetText(c.style, c.separator), c.expected) << c.style;
  EXPECT_EQ(CPDate(1999, 12, 31).GetText(0, '-'), "1999-12-31");
  EXPECT_EQ(CPDate(305, 1, 2).GetText(2, '-'), "305-01-02");
  EXPECT_EQ(date.GetTextFullYear(), "2024-03-15");
  EXPECT_EQ(date.GetSQLText(), "'20240315'");
}

TEST_F(DateTest, InvalidAndNullDatesWriteTheirMarks) {
  const CPDate invalid;
  const CPDateEx null;
  CPDateEx invalidEx;
  invalidEx.Parse("nonsense");
  EXPECT_EQ(invalid.GetText(), "");
  EXPECT_EQ(invalid.GetSQLText(), "NULL");
  EXPECT_EQ(invalid.GetJulianDay(), -1);
  EXPECT_EQ(null.GetText(), "");
  EXPECT_EQ(null.GetSQLText(), "NULL");
  EXPECT_EQ(null.GetJulianDay(), 0);
  EXPECT_EQ(invalidEx.GetText(), "#");
  EXPECT_EQ(invalidEx.GetEntryText(), "nonsense");
  EXPECT_EQ(null.GetEntryText(), "");
  EXPECT_EQ(invalidEx.GetSQLText(), "NULL");
}

struct FormatCase {
  const char* spec;
  char prefix;
  const char* expected;
};

TEST_F(DateTest, FormatHookServesTheDateSpecifications) {
  const CPDate date(2024, 3, 15);
  const FormatCase cases[] = {
      {"%D", ' ', "2024-03-15"}, {"%hD", 'h', "24-03-15"},    {"%0D", ' ', "20240315"},
      {"%0hD", 'h', "240315"},   {"%mD", 'm', "2024-03-15"},  {"%qD", 'q', "'20240315'"},
      {"%5D", ' ', "###"},       {"%lD", 'l', "###"},         {"%10hD", 'h', "###"},
      {"%N", ' ', "###"},        {"%-8D", ' ', "###"},
  };
  for (const FormatCase& c : cases) {
    const int length = int(strlen(c.spec));
    EXPECT_EQ(date.Format(c.spec, length, c.spec[length - 1], c.prefix), c.expected) << c.spec;
  }
  EXPECT_EQ(CPDate().Format("%D", 2, 'D', ' '), "###");
  EXPECT_EQ(CPDateEx().Format("%D", 2, 'D', ' '), "");
  EXPECT_EQ(CPDateEx().Format("%qD", 3, 'D', 'q'), "NULL");
}

struct DayCase {
  CPDate from;
  int days;
  const char* expected;
};

TEST_F(DateTest, MovesByDaysAcrossLeapYearsAndTheCalendarReform) {
  const DayCase cases[] = {
      {{1582, 10, 4}, 1, "1582-10-15"},  {{1582, 10, 15}, -1, "1582-10-04"}, {{2024, 2, 28}, 1, "2024-02-29"},
      {{2023, 2, 28}, 1, "2023-03-01"},  {{1900, 2, 28}, 1, "1900-03-01"},   {{2000, 2, 28}, 1, "2000-02-29"},
      {{1500, 2, 28}, 1, "1500-02-29"},  {{1700, 2, 28}, 1, "1700-03-01"},   {{2024, 12, 31}, 1, "2025-01-01"},
      {{2024, 3, 1}, -366, "2023-03-01"}, {{2024, 1, 1}, 36525, "2124-01-02"}, {{1582, 9, 30}, 10, "1582-10-20"},
      {{9999, 12, 31}, 1, "invalid"},    {{100, 1, 1}, -1, "invalid"},       {{2024, 1, 1}, INT_MAX, "invalid"},
  };
  for (const DayCase& c : cases) {
    EXPECT_EQ(DateShow(c.from + c.days), c.expected) << DateShow(c.from) << " + " << c.days;
    CPDate moved(c.from);
    moved -= -c.days;
    EXPECT_EQ(DateShow(moved), c.expected) << DateShow(c.from) << " -= " << -c.days;
  }
  EXPECT_EQ(DateShow(CPDate() + 1), "invalid");
}

TEST_F(DateTest, DayNumbersFollowTheCalendarDayByDay) {
  // Walks every day from 0100-01-01 to 9999-12-31 with a plain calendar and checks the day numbers against it.
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int expected = CPDate::DayNumber(100, 1, 1);
  ASSERT_GT(expected, 0);
  for (int year = 100; year <= 9999; ++year) {
    const bool leap = year % 4 == 0 && (year <= 1581 || year % 100 != 0 || year % 400 == 0);
    for (int month = 1; month <= 12; ++month) {
      const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= length; ++day) {
        const bool skipped = year == 1582 && month == 10 && day > 4 && day < 15;
        if (skipped) continue;
        const int number = CPDate::DayNumber(year, month, day);
        ASSERT_EQ(number, expected) << year << "-" << month << "-" << day;
        const CPDate back = CPDate::FromDayNumber(number);
        ASSERT_TRUE(back.GetYear() == year && back.GetMonth() == month && back.GetDay() == day) << number;
        ++expected;
      }
    }
  }
  EXPECT_EQ(CPDate::DayNumber(1970, 1, 1), 719165);
  EXPECT_EQ(CPDate::DayNumber(2024, 1, 1), 738888);
  EXPECT_EQ(CPDate::DayNumber(1582, 10, 4), 577737);
  EXPECT_EQ(CPDate::DayNumber(1582, 10, 15), 577738);
  EXPECT_EQ(CPDate::DayNumber(1582, 10, 10), CPDate::DayNumber(1582, 9, 30));  // the dropped days
  EXPECT_EQ(CPDate::DayNumber(2024, 2, 30), -1);
}

TEST_F(DateTest, DifferenceOfDates) {
  EXPECT_EQ(CPDate(2024, 3, 1) - CPDate(2024, 2, 1), 29);
  EXPECT_EQ(CPDate(1582, 10, 15) - CPDate(1582, 10, 4), 1);
  EXPECT_EQ(CPDate(2023, 1, 1) - CPDate(2024, 1, 1), -365);
  EXPECT_EQ(CPDate(2024, 1, 1) - CPDate(), INT_MIN);
}

TEST_F(DateTest, CalendarFactsAndJulianDays) {
  const CPDate newYear(2024, 1, 1);
  EXPECT_EQ(newYear.GetWeekday(), 0);
  EXPECT_EQ(newYear.GetWeekdaySunday(), 1);
  EXPECT_EQ(CPDate(2024, 12, 31).GetDayOfYear(), 366);
  EXPECT_EQ(CPDate(2026, 6, 14).GetWeekday(), 6);
  EXPECT_EQ(CPDate(1582, 10, 15).GetWeekday(), 4);  // the reform kept the weekdays: a Friday
  EXPECT_EQ(CPDate().GetWeekday(), -1);
  EXPECT_EQ(CPDate().GetDayOfYear(), -1);
  EXPECT_EQ(CPDate().GetDaysInYear(), -1);
  EXPECT_EQ(CPDate(2000, 5, 5).GetDaysInYear(), 366);
  EXPECT_EQ(CPDate::GetDaysInMonth(1900, 2), 28);
  EXPECT_EQ(CPDate::GetDaysInMonth(1500, 2), 29);
  EXPECT_EQ(CPDate::GetDaysInMonth(99, 1), -1);
  EXPECT_EQ(CPDate::GetDaysInMonth(2024, 13), -1);

  EXPECT_EQ(newYear.GetJulianDay(), 2460311);
  CPDate date;
  EXPECT_TRUE(date.SetJulianDay(2460311));
  EXPECT_EQ(DateShow(date), "2024-01-01");
  EXPECT_TRUE(date.SetJulianDay(2451545));
  EXPECT_EQ(DateShow(date), "2000-01-01");
  EXPECT_FALSE(date.SetJulianDay(0));
  EXPECT_FALSE(date.IsValid());
  CPDateEx optional(2024, 1, 1);
  EXPECT_TRUE(optional.SetJulianDay(0));
  EXPECT_TRUE(optional.IsNull());
}

struct MonthCase {
  CPDate from;
  int direction;
  int count;
  const char* months;
  const char* period;
};

TEST_F(DateTest, AddsMonthsAtMonthEnds) {
  const MonthCase cases[] = {
      {{2024, 1, 31}, 1, 1, "2024-02-29", "2024-02-28"},  {{2023, 1, 31}, 1, 1, "2023-02-28", "2023-02-27"},
      {{2024, 3, 31}, 0, 1, "2024-02-29", "2024-03-01"},  {{2024, 2, 29}, 1, 12, "2025-02-28", "2025-02-27"},
      {{2024, 1, 1}, 1, 12, "2025-01-01", "2024-12-31"},  {{2024, 12, 31}, -1, 12, "2023-12-31", "2024-01-01"},
      {{2024, 5, 31}, 1, 25, "2026-06-30", "2026-06-29"}, {{2024, 1, 15}, 2, 13, "2022-12-15", "2022-12-16"},
      {{9999, 12, 1}, 1, 1, "invalid", "invalid"},     {{2024, 1, 31}, 1, 0, "2024-01-31", "2024-01-30"},
      {{2024, 1, 31}, 1, -2, "2023-11-30", "2023-11-29"},
  };
  for (const MonthCase& c : cases) {
    EXPECT_EQ(DateShow(c.from.AddMonths(c.direction, c.count)), c.months) << DateShow(c.from) << " " << c.count;
    EXPECT_EQ(DateShow(c.from.AddMonthsPeriod(c.direction, c.count)), c.period) << DateShow(c.from) << " " << c.count;
  }
  EXPECT_EQ(DateShow(CPDate(2024, 7, 1).AddYearsPeriod(1, 1)), "2025-06-30");
  EXPECT_EQ(DateShow(CPDate::MakeDateClamped(2023, 2, 31)), "2023-02-28");
  EXPECT_EQ(DateShow(CPDate::MakeDateClamped(2023, 13, 1)), "invalid");
  EXPECT_EQ(DateShow(CPDate::MakeDateClamped(2023, 4, 32)), "invalid");
}

TEST_F(DateTest, ComparesWithInvalidAndNullDates) {
  const CPDate early(2024, 1, 1), late(2024, 1, 2), invalid;
  const CPDateEx null;
  EXPECT_TRUE(early < late && early <= late && late > early && late >= early && early != late);
  EXPECT_TRUE(early == CPDate(2024, 1, 1) && early <= CPDate(2024, 1, 1) && early >= CPDate(2024, 1, 1));
  EXPECT_FALSE(early < invalid || early <= invalid || early > invalid || early >= invalid || early == invalid);
  EXPECT_TRUE(early != invalid);
  EXPECT_FALSE(invalid == CPDate());
  EXPECT_TRUE(null == CPDateEx());
  EXPECT_TRUE(null < early);
  EXPECT_FALSE(early < null);
  EXPECT_TRUE(early > null);
}

TEST_F(DateTest, CopiesKeepOrDropTheEmptyState) {
  const CPDateEx null;
  const CPDateEx nullCopy(null);
  EXPECT_TRUE(nullCopy.IsNull());
  const CPDateEx fromPlain{CPDate()};
  EXPECT_FALSE(fromPlain.IsNull());
  EXPECT_FALSE(fromPlain.IsValid());
  CPDateEx target(2024, 1, 1);
  target = null;
  EXPECT_TRUE(target.IsNull());
  target = CPDate(2024, 5, 6);
  EXPECT_EQ(DateShow(target), "2024-05-06");
  CPDate plain;
  plain = null;
  EXPECT_FALSE(plain.IsNull());
  EXPECT_FALSE(plain.IsValid());
}

TEST_F(DateTest, YearRanges) {
  CPDate date;
  EXPECT_FALSE(date.Set(99, 12, 31));
  EXPECT_TRUE(date.Set(100, 1, 1));
  EXPECT_TRUE(date.Set(9999, 12, 31));
  EXPECT_FALSE(date.Set(1899, 12, 31, CPDate::kRangeSql));
  EXPECT_FALSE(date.Set(2079, 1, 1, CPDate::kRangeSql));
  EXPECT_TRUE(date.Set(2078, 12, 31, CPDate::kRangeSql));
  EXPECT_FALSE(CPDate(1899, 12, 31).IsInSqlRange());
  EXPECT_FALSE(CPDate(2079, 1, 1).IsInSqlRange());
  EXPECT_TRUE(CPDate(1900, 1, 1).IsInSqlRange());
  EXPECT_TRUE(CPDate(2078, 12, 31).IsInSqlRange());
  EXPECT_FALSE(CPDate::SqlRangeMode);
  EXPECT_EQ(DateShow(CPDate::MaxDate()), "9999-01-01");
  EXPECT_EQ(DateShow(CPDate::MinDate()), "100-01-01");
}

// Counts the change notifications of a date.
class CCountingDate : public CPDateEx {
 public:
  using CPDateEx::operator=;
  void OnChanged() override { ++changes; }
  int changes = 0;
};

TEST_F(DateTest, EachChangeNotifiesOnce) {
  CCountingDate date;
  date.Set(2024, 1, 1);
  date.Parse("bad");
  date.Parse("");
  date += 1;
  date.SetNull();
  date = CPDateEx(2024, 2, 2);
  EXPECT_EQ(date.changes, 6);
}

}  // namespace
