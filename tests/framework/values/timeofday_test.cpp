/*
 * Covers a time of day from text to value and back, along with its arithmetic, comparisons and
 * clock readings. CPTime knows only a time or an invalid state, while CPTimeEx can also be null,
 * and many rows exist to show where the two differ. Sums and differences stay within one day and
 * wrap at midnight. Clock tests replace the current time, so their results do not depend on when
 * they run.
 */
#include "framework/values/timeofday.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/framework/values/fixedtoday.h"

namespace {

// Null is asked for first to keep it apart from invalid. Style 4 writes colons whatever separator
// is passed, so 0 does no harm here.
std::string Show(const CPTime& time) {
  if (time.IsNull()) return "null";
  if (!time.HasValue()) return "invalid";
  return time.GetText(4, 0).str();
}

// Hours may have one digit only when a separator or the end follows, so "930" fails while "0930"
// passes. Minutes and seconds need two digits each. Even x serves as a separator, but one left at
// the end fails, and so does "9:30.15" with its two different separators.
TEST(Time, ParsesEveryAcceptedForm) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"9", "09:00:00"},        {"09", "09:00:00"},     {"9.30", "09:30:00"},   {"09:30", "09:30:00"},
      {"0930", "09:30:00"},     {"9:30:15", "09:30:15"}, {"093015", "09:30:15"}, {"09:3015", "09:30:15"},
      {"0930-15", "09:30:15"},  {"23:59:59", "23:59:59"}, {"0", "00:00:00"},    {"12x45", "12:45:00"},
      {"930", "invalid"},       {"12:3", "invalid"},    {"12:30x", "invalid"},  {"12:30:5", "invalid"},
      {"9:30.15", "invalid"},   {"24:00", "invalid"},   {"12:60", "invalid"},   {"12:30:60", "invalid"},
      {"a9:30", "invalid"},     {"9.", "invalid"},      {"12:30:15:", "invalid"}, {"123:45", "invalid"},
      {"12:30:456", "invalid"}, {"1:02:03:4", "invalid"},
  };
  for (const auto& c : cases) {
    CPTime time;
    EXPECT_EQ(time.Parse(c.text), strcmp(c.expected, "invalid") != 0) << c.text;
    EXPECT_EQ(Show(time), c.expected) << c.text;
  }
}

TEST(Time, EmptyAndBadTextsWithTheOptionalTime) {
  // Starting from a real time shows that a failed or empty parse discards the old value.
  CPTimeEx optional(10, 0, 0);
  EXPECT_TRUE(optional.Parse(""));
  EXPECT_EQ(Show(optional), "null");
  EXPECT_TRUE(optional.IsValid());
  EXPECT_FALSE(optional.Parse("x"));
  EXPECT_EQ(Show(optional), "invalid");
  EXPECT_EQ(optional.GetText(), "#");
  EXPECT_EQ(optional.GetTextRoundedOrMark('.'), "#");

  CPTime plain(10, 0, 0);
  // Text that the optional time takes as null is an error here, and the invalid result is written
  // as "" and not as "#".
  EXPECT_FALSE(plain.Parse(""));
  EXPECT_EQ(Show(plain), "invalid");
  EXPECT_FALSE(plain.Parse(nullptr));
  EXPECT_EQ(plain.GetText(), "");
}

// Styles 0 and 1 write the hour without a leading zero, 2 and 3 with two digits; 1 and 3 leave out
// the seconds. A zero separator joins the parts, giving "090507".
TEST(Time, WritesEveryStyle) {
  const CPTime time(9, 5, 7);
  const struct {
    int style;
    char separator;
    const char* expected;
  } cases[] = {
      {0, '.', "9.05.07"}, {1, '.', "9.05"},      {2, '.', "09.05.07"}, {3, '.', "09.05"},
      {4, '.', "09:05:07"}, {2, 0, "090507"},     {3, 0, "0905"},       {0, ':', "9:05:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(time.GetText(c.style, c.separator), c.expected) << c.style;
  EXPECT_EQ(CPTime(14, 30, 0).GetText(0, '.'), "14.30.00");
}

// Thirty seconds round up, and the carry runs through minute and hour: 23:59:30 becomes 0.00, with
// no sign that the day has changed.
TEST(Time, RoundsToTheNearestMinute) {
  const struct {
    CPTime time;
    const char* expected;
  } cases[] = {
      {{14, 29, 29}, "14.29"}, {{14, 29, 30}, "14.30"}, {{14, 59, 45}, "15.00"},
      {{23, 59, 30}, "0.00"},  {{9, 5, 0}, "9.05"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.time.GetTextRounded('.'), c.expected) << Show(c.time);
  EXPECT_EQ(CPTime().GetTextRounded('.'), "");
  EXPECT_EQ(CPTimeEx().GetTextRoundedOrMark('.'), "");
}

// In the spec, h drops the seconds, 0 removes the separators and a colon replaces the default dot.
// Other widths and prefixes give "###".
TEST(Time, FormatHook) {
  const CPTime time(14, 30, 45);
  const struct {
    const char* spec;
    char prefix;
    const char* expected;
  } cases[] = {
      {"%T", ' ', "14.30.45"}, {"%hT", 'h', "14.30"}, {"%0T", ' ', "143045"}, {"%0hT", 'h', "1430"},
      {"%:T", ' ', "14:30:45"}, {"%5T", ' ', "###"},  {"%mT", 'm', "###"},    {"%D", ' ', "###"},
      {"%10hT", 'h', "###"},
  };
  for (const auto& c : cases) {
    // The length excludes the terminator, which makes the last character the type letter.
    const int length = int(strlen(c.spec));
    EXPECT_EQ(time.Format(c.spec, length, c.spec[length - 1], c.prefix), c.expected) << c.spec;
  }
  EXPECT_EQ(CPTime(9, 5, 0).Format("%T", 2, 'T', ' '), "9.05.00");
  EXPECT_EQ(CPTime().Format("%T", 2, 'T', ' '), "###");
  EXPECT_EQ(CPTimeEx().Format("%T", 2, 'T', ' '), "");
}

// INT_MIN is the hard case, because its negation does not fit an int. 2147483648 seconds are 24855
// days and 11648 seconds, and 86400 - 11648 = 74752, which is 20:45:52.
TEST(Time, ArithmeticAcrossMidnight) {
  const struct {
    CPTime time;
    int seconds;
    const char* expected;
  } cases[] = {
      {{23, 0, 0}, 7200, "01:00:00"},   {{0, 0, 10}, -20, "23:59:50"},   {{12, 0, 0}, 86400 * 3, "12:00:00"},
      {{12, 0, 0}, -86400 * 2 - 1, "11:59:59"}, {{0, 0, 0}, INT_MIN, "20:45:52"}, {{}, 5, "invalid"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.time + c.seconds), c.expected) << Show(c.time) << c.seconds;
  CPTime time(23, 0, 0);
  time -= -7200;
  EXPECT_EQ(Show(time), "01:00:00");
  // A difference counts forward from the right operand to the left: 1:00 less 23:00 is -22 hours
  // plus 24, so 7200 seconds.
  EXPECT_EQ(CPTime(1, 0, 0) - CPTime(23, 0, 0), 7200);
  EXPECT_EQ(CPTime(23, 0, 0) - CPTime(1, 0, 0), 79200);
  EXPECT_EQ(CPTime(8, 0, 0) - CPTime(8, 0, 0), 0);
}

TEST(Time, Comparisons) {
  const CPTime early(8, 0, 0), late(8, 0, 1), invalid;
  const CPTimeEx null;
  EXPECT_TRUE(early < late && early <= late && late > early && late >= early && early != late);
  // Each of these comparisons is false once one side is invalid, so a false "less than" does not
  // imply "greater or equal".
  EXPECT_FALSE(early < invalid || early <= invalid || early > invalid || early >= invalid || early == invalid);
  EXPECT_FALSE(invalid == CPTime());
  EXPECT_TRUE(null == CPTimeEx());
  // Null sorts before a real time and equals another null.
  EXPECT_TRUE(null < early);
  EXPECT_FALSE(early < null);
}

TEST(Time, NowFromTheClock) {
  // Noon plus 3:25:40 gives 15:25:40. The year 2040 lies beyond what a signed 32-bit count of
  // seconds since 1970 can hold.
  CClockOverride clock(NoonOf(2040, 7, 1) + 3 * 3600 + 25 * 60 + 40);
  EXPECT_EQ(Show(CPTime::Now()), "15:25:40");
  EXPECT_EQ(Show(CPTime::NowRounded()), "15:26:00");
  // Zero is a real moment, midnight UTC, and must not be taken for a missing time. Only the UTC
  // reading is checked, since local time would vary with the zone.
  clock.Set(0);
  EXPECT_TRUE(CPTime::NowUtc().HasValue());
  EXPECT_EQ(Show(CPTime::NowUtc()), "00:00:00");
}

}  // namespace
