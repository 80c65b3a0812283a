// The audit export's names: the stem of the work files, the package name rule, the default package name and the
// fiscal-year text the component is given.

#include "platform/base/drives.h"
#include "windows/exchange/audit/auditnames.h"

#include <string>

#include "framework/values/date.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

class AuditNamesTest : public ClosingTest {
 protected:
  CBoxScript boxScript;
};

TEST_F(AuditNamesTest, TheStemIsTheLastDayFollowedAtOnceByTheOrganisationNumberWithBlanksMadeUnderscores) {
  struct Case {
    CPDate end;
    const char* orgNumber;
    const char* stem;
  } const cases[] = {
      {CPDate(2012, 12, 31), "556036-0793", "2012-12-31556036-0793"},
      {CPDate(2012, 12, 31), "", "2012-12-31"},
      {CPDate(2013, 4, 30), "556036 0793 ", "2013-04-30556036_0793_"},
      // The number is free text: what could lead a work file out of the export folder is left out.
      {CPDate(2012, 12, 31), "\\..\\..\\BOLAG", "2012-12-31....BOLAG"},
      {CPDate(2012, 12, 31), "C:\\x/y\tz", "2012-12-31Cxyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(AuditFileStem(c.end, c.orgNumber)), c.stem) << c.orgNumber;
  const CAuditWorkFiles files = AuditWorkFiles("2012-12-31X");
  EXPECT_EQ(std::string(files.transfer), "Fjm2Rev2012-12-31X.xse");
  EXPECT_EQ(std::string(files.pages), "Fjm2Rev2012-12-31X.bin");
  EXPECT_EQ(std::string(files.ole), "Fjm2RevOLE2012-12-31X.bin");
  EXPECT_EQ(std::string(files.br), "Fjm2RevBr2012-12-31X.bin");
  EXPECT_EQ(std::string(files.rr), "Fjm2RevRr2012-12-31X.bin");
  EXPECT_EQ(std::string(files.rrFunk), "Fjm2RevRrFunk2012-12-31X.bin");
}

TEST_F(AuditNamesTest, OnlyAnUnderscoreInTheFileNameItselfMakesAPackageName) {
  struct Case {
    const char* path;
    bool accepted;
  } const cases[] = {
      {"C:\\Ut\\556036-0793_2012-12-31_1.KTR", true},
      {"C:\\Ut\\namn_x", true},
      {"C:\\Ut\\_", true},
      {"C:\\Ut\\revision.KTR", false},
      {"C:\\Mina_filer\\revision.KTR", false},  // the folder's underscore does not count
      {"namn_1.KTR", false},                    // no folder at all
      {"C:\\Ut\\", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsKtrFileName(c.path), c.accepted) << c.path;
  boxScript.Answer(1);
  EXPECT_TRUE(ValidateKtrFileName("C:\\Ut\\a_1.KTR"));
  EXPECT_FALSE(ValidateKtrFileName("C:\\Ut\\revision.KTR"));
  EXPECT_FALSE(boxScript.AnswersLeft());
  ASSERT_EQ(boxScript.Asked().size(), 1u);
  EXPECT_EQ(boxScript.Asked()[0],
            "Filnamnet '" + std::string(PathAsUserKnowsIt("C:\\Ut\\revision.KTR")) + "' är inte godkänt för revisionsexport. Filnamnet måste vara av formen "
            "'namn_x' där x är filnummret, vanligtvis 1.");
}

TEST_F(AuditNamesTest, PackageNamesAndTheFiscalYearCarryTheirDaysAsTheComponentReadsThem) {
  EXPECT_EQ(std::string(DefaultKtrFileName("556036-0793", CPDate(2012, 12, 31))), "556036-0793_2012-12-31_1.KTR");
  EXPECT_EQ(std::string(DefaultKtrFileName("..\\..\\ab", CPDate(2012, 12, 31))), "....ab_2012-12-31_1.KTR");
  // Eight digits a day, the hyphen only between the two.
  EXPECT_EQ(std::string(AuditFiscalYearText(CPDate(2012, 5, 1), CPDate(2013, 4, 30))), "20120501-20130430");
  EXPECT_EQ(std::string(AuditFiscalYearText(CPDate(2012, 1, 1), CPDate(2012, 12, 31))), "20120101-20121231");
}

}  // namespace
