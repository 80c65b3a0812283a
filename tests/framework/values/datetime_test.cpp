/*
 * Checks date-and-time values, plain and optional, in arithmetic by seconds, texts, SQL literals,
 * parsing, comparison and reading the clock. Most results pass through Show, which folds value and
 * state into one text, so a single comparison catches both a wrong time and a wrong state. The
 * fixture fixes today's date and the century rule around each test, and only the last test moves
 * the clock on.
 */
#include "framework/values/datetime.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/framework/values/fixedtoday.h"

namespace {

std::string Show(const CPDateTime& stamp) {
  return stamp.IsValid() ? stamp.GetText(2, '-', 4, 0, " ").str() : "invalid";
}

// Null is tested before validity, so an empty timestamp stays distinct from an invalid one.
std::string Show(const CPDateTimeEx& stamp) {
  if (stamp.IsNull()) return "null";
  return stamp.IsValid() ? stamp.GetText(2, '-', 4, 0, " ").str() : "invalid";
}

// The result of Set is dropped, so callers must pass a date and time that exist.
CPDateTime Stamp(int year, int month, int day, int hour, int minute, int second) {
  CPDateTime stamp;
  stamp.Set(year, month, day, hour, minute, second);
  return stamp;
}

class DateTimeTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object per test, so a moved clock or century rule does not
  // reach the next one.
  CFixedToday today{2026, 6, 15};
};

TEST_F(DateTimeTest, MovesBySecondsAcrossMidnightAndTheYear) {
  const struct {
    CPDateTime from;
    int seconds;
    const char* expected;
  } cases[] = {
      {Stamp(2024, 3, 15, 23, 0, 0), 7200, "2024-03-16 01:00:00"},
      {Stamp(2024, 3, 15, 0, 0, 10), -20, "2024-03-14 23:59:50"},
      {Stamp(2024, 12, 31, 23, 30, 0), 3600, "2025-01-01 00:30:00"},
      {Stamp(2024, 3, 1, 0, 0, 0), -1, "2024-02-29 23:59:59"},
      {Stamp(2024, 3, 1, 12, 0, 0), -86400 * 2, "2024-02-28 12:00:00"},
      {Stamp(2024, 3, 1, 12, 0, 0), -86400 * 2 - 43201, "2024-02-27 23:59:59"},
      {Stamp(2024, 3, 1, 12, 0, 0), 86400 * 366, "2025-03-02 12:00:00"},
      {Stamp(2024, 3, 1, 12, 0, 0), 0, "2024-03-01 12:00:00"},
      {Stamp(9999, 12, 31, 23, 0, 0), 3600, "invalid"},
  };
  for (const auto& c : cases) {
    // Each row runs twice, through + and through -= with the sign turned, and both must agree. For
    // -86400 * 2 - 43201, two days back from 1 March 2024 12:00 is 28 February 12:00, and 12 hours
    // and one second more give 27 February 23:59:59.
    EXPECT_EQ(Show(c.from + c.seconds), c.expected) << Show(c.from) << " + " << c.seconds;
    CPDateTime moved(c.from);
    moved -= -c.seconds;
    EXPECT_EQ(Show(moved), c.expected) << Show(c.from) << " -= " << -c.seconds;
  }
  // From 20:00 to 10:00 the next day is 14 hours, 14 * 3600 = 50400; swapping the operands only
  // turns the sign.
  EXPECT_EQ(Stamp(2024, 3, 15, 10, 0, 0) - Stamp(2024, 3, 14, 20, 0, 0), 50400);
  EXPECT_EQ(Stamp(2024, 3, 14, 20, 0, 0) - Stamp(2024, 3, 15, 10, 0, 0), -50400);
  EXPECT_EQ(Stamp(2025, 1, 1, 0, 0, 0) - Stamp(2024, 1, 1, 0, 0, 0), 366 * 86400);
}

TEST_F(DateTimeTest, OptionalTimestampsMoveOnlyWithAValue) {
  CPDateTimeEx stamp;
  stamp.Set(2024, 12, 31, 23, 30, 0);
  stamp += 3600;
  EXPECT_EQ(Show(stamp), "2025-01-01 00:30:00");
  // The minus gives a new value; stamp itself must stay at 00:30 for the difference of exactly one
  // day below.
  EXPECT_EQ(Show(stamp - 1800), "2025-01-01 00:00:00");
  CPDateTimeEx null;
  // Moving an empty timestamp leaves it null; it does not become invalid.
  null += 3600;
  EXPECT_EQ(Show(null), "null");
  CPDateTimeEx other;
  other.Set(2024, 12, 31, 0, 30, 0);
  EXPECT_EQ(stamp - other, 86400);
}

TEST_F(DateTimeTest, TextsSqlAndIsoForms) {
  const CPDateTime stamp = Stamp(2024, 3, 15, 14, 30, 0);
  EXPECT_EQ(stamp.GetText(3, '-', 2, '.', " "), "2024-03-15 14.30.00");
  EXPECT_EQ(stamp.GetSQLText(false), " CONVERT(datetime, '2024-03-15 14:30:00', 120) ");
  EXPECT_EQ(stamp.GetSQLText(true), "'20240315'");
  EXPECT_EQ(CPDateTime().GetSQLText(false), "NULL");
  EXPECT_EQ(CPDateTime().GetText(2, '-', 2, '.', " "), "");

  const struct {
    const char* spec;
    char prefix;
    const char* expected;
  } cases[] = {
      {"%D", ' ', "2024-03-15"}, {"%T", ' ', "2024-03-15 14.30.00"},
      {"%mT", 'm', "2024-03-15T14:30:00"}, {"%qD", 'q', "'20240315'"},
      {"%qT", 'q', " CONVERT(datetime, '2024-03-15 14:30:00', 120) "}, {"%hT", 'h', "###"},
      {"%mD", 'm', "###"}, {"%N", ' ', "###"}, {"%0hT", 'h', "###"},
  };
  for (const auto& c : cases) {
    // The letter is the last character of the specification, as "%mT" has length 3 and letter 'T';
    // the prefix is handed over separately, with ' ' for none.
    const int length = int(strlen(c.spec));
    EXPECT_EQ(stamp.Format(c.spec, length, c.spec[length - 1], c.prefix), c.expected) << c.spec;
  }
  EXPECT_EQ(Stamp(2024, 3, 15, 9, 5, 0).Format("%mT", 3, 'T', 'm'), "2024-03-15T09:05:00");
  // An invalid timestamp formats as the mismatch mark, while GetText above answers with an empty
  // text.
  EXPECT_EQ(CPDateTime().Format("%T", 2, 'T', ' '), "###");
}

TEST_F(DateTimeTest, OptionalTimestampTextsWithEmptyParts) {
  CPDateTimeEx stamp;
  EXPECT_EQ(stamp.GetSQLText(false), "NULL");
  EXPECT_EQ(stamp.GetText(2, '-', 2, '.', " "), "");
  // An empty time is accepted: the SQL text falls back to the date alone, and GetText still writes
  // the separator, which leaves a trailing blank.
  ASSERT_TRUE(stamp.Parse("2024-03-15", ""));
  EXPECT_EQ(stamp.GetSQLText(false), "'20240315'");
  EXPECT_EQ(stamp.GetText(2, '-', 2, '.', " "), "2024-03-15 ");
  // A time without a date also parses, but has no SQL form other than NULL.
  ASSERT_TRUE(stamp.Parse("", "14:30"));
  EXPECT_EQ(stamp.GetSQLText(false), "NULL");
  ASSERT_TRUE(stamp.Parse("2024-03-15", "14:30"));
  EXPECT_EQ(stamp.GetSQLText(false), " CONVERT(datetime, '2024-03-15 14:30:00', 120) ");
  EXPECT_EQ(stamp.GetSQLText(true), "'20240315'");
  EXPECT_EQ(stamp.Format("%T", 2, 'T', ' '), "2024-03-15 14.30.00");
  EXPECT_EQ(stamp.GetTypeId(), 18);
}

TEST_F(DateTimeTest, ParsesIso8601AndBlankSeparatedTexts) {
  const struct {
    const char* text;
    const char* expected;
  } iso[] = {
      {"2024-03-15T14:30:00+01:00", "2024-03-15 14:30:00"}, {"2024-03-15T14:30:00-05:00", "2024-03-15 14:30:00"},
      {"2024-03-15T14:30:00", "2024-03-15 14:30:00"},       {"20240315T0905", "2024-03-15 09:05:00"},
      {"2024-03-15T14:30:00Z", "invalid"},                  {"2024-03-15T14:30:00.5", "invalid"},
      {"2024-03-32T14:30:00", "invalid"},                   {"240315T14:30", "2024-03-15 14:30:00"},
      {"0315T14:30", "invalid"},
  };
  for (const auto& c : iso) {
    CPDateTimeEx stamp;
    // The expected return value comes from the expected text: only rows marked "invalid" must be
    // refused. Offsets such as +01:00 are accepted without shifting the time, but 'Z' and
    // fractions of a second are refused.
    EXPECT_EQ(stamp.ParseIso8601(c.text), strcmp(c.expected, "invalid") != 0) << c.text;
    EXPECT_EQ(Show(stamp), c.expected) << c.text;
  }
  CPDateTimeEx stamp;
  EXPECT_FALSE(stamp.ParseIso8601(nullptr));
  EXPECT_TRUE(stamp.Parse("2024-03-15 9.30"));
  EXPECT_EQ(Show(stamp), "2024-03-15 09:30:00");
  EXPECT_TRUE(stamp.Parse("2024-03-15  9.30"));  // the time is the token after the first blank: empty
  EXPECT_TRUE(stamp.GetTime().IsNull());
  EXPECT_FALSE(stamp.Parse(nullptr));
  // A failed parse does not keep the earlier date; the value turns invalid.
  EXPECT_EQ(Show(stamp), "invalid");
}

TEST_F(DateTimeTest, SetFromPartsAndComparisons) {
  CPDateTime stamp;
  EXPECT_FALSE(stamp.Set(CPDateEx(), CPTime(10, 0, 0)));
  EXPECT_TRUE(stamp.Set(CPDateEx(2024, 1, 2), CPTime(10, 0, 0)));
  EXPECT_EQ(Show(stamp), "2024-01-02 10:00:00");
  EXPECT_FALSE(stamp.Set(2024, 2, 30, 10, 0, 0));
  EXPECT_FALSE(stamp.Parse("2024-01-02", "25:00"));

  const CPDateTime a = Stamp(2024, 1, 2, 10, 0, 0), b = Stamp(2024, 1, 2, 10, 0, 1), c = Stamp(2024, 1, 1, 23, 0, 0);
  EXPECT_TRUE(a < b && c < a && a <= a && b > a && b >= a && a == Stamp(2024, 1, 2, 10, 0, 0) && a != b);
  // An invalid operand makes these comparisons false, even >=, so !(a < b) does not imply a >= b.
  EXPECT_FALSE(a < CPDateTime() || a == CPDateTime() || a >= CPDateTime());
  // Two empty optional timestamps are equal, but two default plain ones are not, much as NaN
  // differs from itself.
  EXPECT_TRUE(CPDateTimeEx() == CPDateTimeEx());
  EXPECT_FALSE(CPDateTime() == CPDateTime());

  CPDateTimeEx optional;
  optional.Set(2024, 1, 2, 10, 0, 0);
  EXPECT_EQ(Show(optional.GetDateTime()), "2024-01-02 10:00:00");
  EXPECT_EQ(Show(CPDateTimeEx().GetDateTime()), "invalid");
  EXPECT_FALSE(optional.Set(2024, 1, 2, 10, 60, 0));
  EXPECT_EQ(Show(optional), "invalid");
}

TEST_F(DateTimeTest, NowBeyond2038) {
  // Noon plus 90 seconds is 12:01:30, at a moment past what a signed 32-bit count of seconds since
  // 1970 can hold.
  today.MoveTo(NoonOf(2040, 7, 1) + 90);
  EXPECT_EQ(Show(CPDateTime::Now()), "2040-07-01 12:01:30");
  EXPECT_EQ(Show(CPDateTimeEx::Now()), "2040-07-01 12:01:30");
}

}  // namespace
