/*
 * Tests the conversion of clock-style entries to decimal hours and the upkeep of a row of start,
 * end and hours. In the row test, three texts are parsed, UpdateTimeSpan adjusts the values in
 * place according to which one was edited, and all three are compared.
 */
#include "framework/values/timespan.h"

#include <gtest/gtest.h>

#include "framework/values/numtext.h"

namespace {

// The separators are shared by the whole process, so they are reset both before and after each
// test to keep settings from leaking in or out.
class TimeSpanTest : public ::testing::Test {
 protected:
  TimeSpanTest() { ResetSeparators(); }
  ~TimeSpanTest() override { ResetSeparators(); }
  static void ResetSeparators() {
    SetDecimalSeparator(kSeparatorUnread);
    SetThousandSeparator(kSeparatorUnread);
  }
};

// A single digit after the colon means tens, so "1:3" is 1:30, or 1,50. Results round to two
// decimals: 5/60 makes "2:05" 2,08. Text without a colon is already in hours.
TEST_F(TimeSpanTest, ConvertsHoursAndMinutesToDecimalHours) {
  const struct {
    const char* text;
    const char* hours;
  } cases[] = {
      {"1:30", "1,50"}, {"1:3", "1,50"},  {"0:01", "0,02"}, {"0:45", "0,75"}, {"2:05", "2,08"},
      {"7:59", "7,98"}, {"1:", "1,00"},   {":30", "#"},     {"12", "12,00"},  {"1,5", "1,50"},
      {"x", "#"},       {"kl 8:15", "8,25"}, {"8:1-5", "8,25"}, {"8:155", "8,25"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertTimeToHours(c.text), c.hours) << c.text;
}

std::string Show(const CPTimeEx& time) {
  if (time.IsNull()) return "null";
  return time.HasValue() ? time.GetText(3, '.').str() : "invalid";
}

std::string Show(const CNum& hours) { return hours.GetText(0, ',', 0).str(); }

struct SpanCase {
  const char* start;
  const char* end;
  const char* hours;
  int changed;
  const char* wantStart;
  const char* wantEnd;
  const char* wantHours;
};

// Seconds are cut, not rounded. A missing value is derived from the other two, but not across
// midnight: 23:00 plus 2 keeps the edited start and empties the rest. When the hours are edited,
// the start wins over the end, so 8:00 with 3 moves the end to 11.00.
TEST_F(TimeSpanTest, KeepsTheRowConsistentAfterAnEdit) {
  const SpanCase cases[] = {
      {"8:00:40", "12:30", "", kSpanStart, "08.00", "12.30", "4,50"},
      {"22:00", "2:00", "", kSpanStart, "22.00", "02.00", "4,00"},
      {"8:00", "", "2,5", kSpanStart, "08.00", "10.30", "2,50"},
      {"23:00", "", "2", kSpanStart, "23.00", "null", ""},
      {"", "", "2", kSpanStart, "null", "null", "2,00"},
      {"8:00", "17:15:59", "", kSpanEnd, "08.00", "17.15", "9,25"},
      {"", "10:00", "1,75", kSpanEnd, "08.15", "10.00", "1,75"},
      {"", "1:00", "2", kSpanEnd, "null", "01.00", ""},
      {"8:00", "x", "2", kSpanEnd, "08.00", "null", "2,00"},
      {"8:00", "9:00", "3", kSpanHours, "08.00", "11.00", "3,00"},
      {"", "9:00", "3", kSpanHours, "06.00", "09.00", "3,00"},
      {"22:00", "", "4", kSpanHours, "null", "null", "4,00"},
      {"", "", "4", kSpanHours, "null", "null", "4,00"},
      {"8:00", "9:00", "", kSpanHours, "08.00", "09.00", ""},
  };
  for (const SpanCase& c : cases) {
    CPTimeEx start, end;
    // Results are ignored on purpose, since blank and unreadable texts are part of the table.
    start.Parse(c.start);
    end.Parse(c.end);
    CNum2 hours;
    hours.SetText(c.hours, ',', 0);
    UpdateTimeSpan(start, end, hours, c.changed);
    // Adding to '0' gives one readable digit only while the changed constants stay within 0 to 9.
    const std::string row = std::string(c.start) + "|" + c.end + "|" + c.hours + " changed " + char('0' + c.changed);
    EXPECT_EQ(Show(start), c.wantStart) << row;
    EXPECT_EQ(Show(end), c.wantEnd) << row;
    EXPECT_EQ(Show(hours), c.wantHours) << row;
  }
}

}  // namespace
