/*
 * Checks how CPOrgNo turns typed text into stored digits and writes them back. Text goes in
 * through SetText, which either stores the digits or leaves the number invalid, and the tests read
 * the outcome through GetText, Format and the person queries. Century, written sign and age all
 * depend on the current date, so the fixture holds a fixed one. The last test covers CPOrgNoEx,
 * which also keeps texts that are not such numbers.
 */
#include "framework/values/orgno.h"

#include <gtest/gtest.h>

#include "tests/framework/values/fixedtoday.h"

namespace {

// The stored digits, or "#" for a rejected entry.
std::string Stored(const CPOrgNo& number) { return number.GetText(2).str(); }

class OrgNoTest : public ::testing::Test {
 protected:
  // Expected centuries, '+' signs and ages are worked out from this date, so moving it breaks many
  // rows: 260615 is read as 2026, while 260616, one day later, falls back to 1926.
  CFixedToday today{2026, 6, 15};
};

// The last digit is a check digit under weights 2 and 1 in turn: 5560123456 sums to
// 1+5+3+0+2+2+6+4+1+6 = 30, a multiple of ten, while a final 7 gives 31 and is rejected. With ten
// digits a '+' takes off a further hundred years, so 300101 becomes 1930 with a hyphen and 1830
// with a plus. With twelve digits the century is already written and the sign changes nothing. Day
// 72 passes as day 12 plus 60.
TEST_F(OrgNoTest, AcceptsAndRejectsEntries) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      // organisation numbers: the separator is only tested for its place
      {"5560123456", "5560123456"},
      {"556012-3456", "5560123456"},
      {"556012+3456", "5560123456"},
      {"5560123457", "#"},
      {"55601-23456", "#"},
      {"556012-34567", "#"},
      {"556012 3456", "#"},
      {"556012345", "#"},
      {"55601234567890", "#"},
      {"165560123456", "#"},
      // personal identity numbers with ten digits get the century that keeps the birth date not after today
      {"121212-1212", "201212121212"},
      {"121212+1212", "191212121212"},
      {"2606151237", "202606151237"},
      {"260616-1236", "192606161236"},
      {"260615+1237", "192606151237"},
      {"300101-1232", "193001011232"},
      {"300101+1232", "183001011232"},
      {"261224+1238", "182612241238"},
      {"121212-1213", "#"},
      // twelve digits, with or without the hyphen
      {"19121212-1212", "191212121212"},
      {"191212121212", "191212121212"},
      {"19121212+1212", "191212121212"},
      {"191212121213", "#"},
      {"20260616-1236", "#"},
      {"17121212-1212", "#"},
      {"21121212-1212", "#"},
      {"191212721219", "191212721219"},
      {"191200011235", "191200011235"},
      {"191200001236", "#"},
      {"191213011235", "#"},
  };
  for (const auto& c : cases) {
    CPOrgNo number;
    // The stored column serves both checks: "#" also means that SetText must return false.
    EXPECT_EQ(number.SetText(c.text, false), c.stored[0] != '#') << c.text;
    EXPECT_EQ(Stored(number), c.stored) << c.text;
  }
}

TEST_F(OrgNoTest, PrefixSixteenOnlyWhenSwitchedOn) {
  CPOrgNo number;
  CPOrgNo::AcceptPrefix16 = true;
  EXPECT_TRUE(number.SetText("165560123456", false));
  // The flag is static and outlives this test, so it must be off again for the tests that expect
  // 165560123456 to be rejected. The number already read keeps its digits, without the 16.
  CPOrgNo::AcceptPrefix16 = false;
  EXPECT_EQ(Stored(number), "5560123456");
  EXPECT_FALSE(number.SetText("165560123456", false));
}

// Styles 3 and 4 put 16 before an organisation number but equal styles 1 and 2 for a person. The
// sign is worked out when writing, not taken from the entry: someone born 1926-06-15 is 100 today
// and gets '+', someone born a day later still gets '-'.
TEST_F(OrgNoTest, WritesEachStyle) {
  const struct {
    const char* text;
    const char* styles[5];
  } cases[] = {
      {"5560123456", {"556012-3456", "556012-3456", "5560123456", "16556012-3456", "165560123456"}},
      {"191212121212", {"121212+1212", "19121212+1212", "191212121212", "19121212+1212", "191212121212"}},
      {"198112189876", {"811218-9876", "19811218-9876", "198112189876", "19811218-9876", "198112189876"}},
      {"192606151237", {"260615+1237", "19260615+1237", "192606151237", "19260615+1237", "192606151237"}},
      {"192606161236", {"260616-1236", "19260616-1236", "192606161236", "19260616-1236", "192606161236"}},
  };
  for (const auto& c : cases) {
    CPOrgNo number;
    ASSERT_TRUE(number.SetText(c.text, false)) << c.text;
    for (int style = 0; style < 5; ++style) EXPECT_EQ(number.GetText(style), c.styles[style]) << c.text << style;
  }
}

TEST_F(OrgNoTest, EmptyAndInvalidNumbers) {
  CPOrgNo number;
  EXPECT_TRUE(number.IsEmpty());
  // The second argument says whether an empty text is allowed; the same "" gives a valid number
  // without a value here and an invalid one below.
  EXPECT_TRUE(number.SetText("", true));
  EXPECT_TRUE(number.IsEmpty() && number.IsValid() && !number.HasValue());
  EXPECT_EQ(number.GetText(0), "");
  EXPECT_FALSE(number.SetText("", false));
  EXPECT_FALSE(number.IsValid());
  EXPECT_EQ(number.GetText(0), "#");
  // A null pointer is refused even where empty text is allowed.
  EXPECT_FALSE(number.SetText(nullptr, true));
  EXPECT_EQ(number.GetText(0), "#");
}

TEST_F(OrgNoTest, FormatHookAndSqlText) {
  CPOrgNo valid, empty, invalid;
  valid.SetText("5560123456", false);
  invalid.SetText("nonsense", false);
  EXPECT_EQ(valid.Format("%O", 2, 'O', ' '), "556012-3456");
  // The q prefix gives an SQL literal in the long bare style. Empty and invalid stay apart there,
  // as '' and NULL.
  EXPECT_EQ(valid.Format("%qO", 3, 'O', 'q'), "'165560123456'");
  EXPECT_EQ(empty.Format("%qO", 3, 'O', 'q'), "''");
  EXPECT_EQ(invalid.Format("%qO", 3, 'O', 'q'), "NULL");
  EXPECT_EQ(invalid.Format("%O", 2, 'O', ' '), "###");
  EXPECT_EQ(empty.Format("%O", 2, 'O', ' '), "");
  // An unknown prefix, a width or a foreign type letter gives "###" even though the number itself
  // is valid.
  EXPECT_EQ(valid.Format("%hO", 3, 'O', 'h'), "###");
  EXPECT_EQ(valid.Format("%5O", 3, 'O', ' '), "###");
  EXPECT_EQ(valid.Format("%D", 2, 'D', ' '), "###");
  EXPECT_EQ(valid.GetTypeId(), 16);
}

TEST_F(OrgNoTest, PersonFacts) {
  CPOrgNo person, coordination, company;
  person.SetText("19121212-1212", false);
  coordination.SetText("191212721219", false);
  company.SetText("5560123456", false);
  EXPECT_TRUE(person.IsTwelveDigit() && !person.IsTenDigit() && !person.IsCoordinationNumber() && person.IsMale());
  EXPECT_TRUE(coordination.IsCoordinationNumber());
  EXPECT_EQ(coordination.GetBirthDate().GetText(), "1912-12-12");
  EXPECT_TRUE(company.IsTenDigit() && !company.IsTwelveDigit() && !company.StartsWithOne());
  EXPECT_FALSE(company.GetBirthDate().HasValue());
  EXPECT_EQ(company.GetAge(), -1);
  EXPECT_EQ(person.GetAge(), 113);
  EXPECT_EQ(person.GetAgeAt(CPDate(2012, 12, 11)), 99);
  EXPECT_EQ(person.GetAgeAt(CPDate(2012, 12, 12)), 100);
  // Month 00 yields 1 January, and the day 05 is dropped as well.
  EXPECT_EQ(CPOrgNo::BirthDateFromDigits("19120005").GetText(), "1912-01-01");
  EXPECT_FALSE(CPOrgNo::BirthDateFromDigits("1912").HasValue());
  CPOrgNo same;
  same.SetText("556012-3456", false);
  EXPECT_TRUE(same == company);
  EXPECT_TRUE(same != person);
  EXPECT_TRUE(CPOrgNo() == CPOrgNo());
  CPOrgNo invalid;
  invalid.SetInvalid();
  // An invalid number equals nothing, not even itself, whereas two empty ones are equal.
  EXPECT_FALSE(invalid == invalid);
}

TEST_F(OrgNoTest, FreeTextForForeignNumbers) {
  CPOrgNoEx number;
  EXPECT_TRUE(number.SetText("GB123456789", false));
  EXPECT_EQ(number.GetState(), CPOrgNo::kFreeText);
  EXPECT_TRUE(number.IsValid() && number.HasValue());
  for (int style = 0; style < 5; ++style) EXPECT_EQ(number.GetText(style), "GB123456789");
  EXPECT_EQ(number.Format("%qO", 3, 'O', 'q'), "'GB123456789'");
  EXPECT_FALSE(number.IsTwelveDigit());
  // Free text of ten characters counts as ten-digit although it holds only letters, so IsTenDigit
  // alone does not prove that there are digits.
  EXPECT_TRUE(number.SetText("ABCDEFGHIJ", false));
  EXPECT_TRUE(number.IsTenDigit());
  EXPECT_FALSE(number.SetText("ABCDEFGHIJKLM", false));
  EXPECT_FALSE(number.IsValid());
  // A rejected text reads back as "" here, where plain CPOrgNo gives "#".
  EXPECT_EQ(number.GetText(0), "");
  EXPECT_FALSE(number.SetText("", false));
  EXPECT_TRUE(number.SetText("", true));
  EXPECT_TRUE(number.IsEmpty());
  EXPECT_TRUE(number.SetText("5560123456", false));
  EXPECT_EQ(number.GetState(), CPOrgNo::kValid);
  EXPECT_EQ(number.GetText(3), "16556012-3456");
}

}  // namespace
