// The filing's pre-checks: the warning texts as the box shows them, an outdated alternative anywhere in the report
// refusing the filing (the sixteenth too), fifteen named at most, and the audit-report flag.

#include "windows/exchange/commands/xbrlchecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"

namespace {

std::vector<CAltVersion> CurrentAlternatives(int count) {
  std::vector<CAltVersion> entries(count);
  for (int i = 0; i < count; ++i) {
    entries[i].name.Format("Alt%d", i + 1);
    entries[i].found = 1;
  }
  return entries;
}

class XbrlChecksTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CXbrlReportFacts facts;
    facts.collectAlternatives = [this](bool auditReport, std::vector<CAltVersion>& entries) {
      askedForAudit = auditReport;
      entries = alternatives;
      return hasAuditReport;
    };
    facts.collectDuplicates = [this] { return duplicates; };
    SetXbrlReportFacts(std::move(facts));
  }
  void TearDown() override {
    SetXbrlReportFacts({});
    AppTest::TearDown();
  }

  std::vector<CAltVersion> alternatives;
  std::vector<CString> duplicates;
  bool hasAuditReport = false;
  bool askedForAudit = false;
  CBoxScript boxes;
};

TEST_F(XbrlChecksTest, TheAlternativesWarningNamesTheOutdatedAndTheRemoved) {
  std::vector<CAltVersion> entries = CurrentAlternatives(3);
  EXPECT_TRUE(XbrlAlternativesWarning(entries).IsEmpty());
  entries[0].newer = 1;
  entries[2].found = 0;  // removed, with no newer version
  EXPECT_EQ(std::string(XbrlAlternativesWarning(entries)),
            "Alternativ i årsredovisningen har en nyare version som kan väljas in:{b:\n\nAlt1\n\nAlt3 (borttagen)}\n\n"
            "Export till Bolagsverket kan inte göras förrän dessa nya alternativ har valts/tagits bort.");
}

TEST_F(XbrlChecksTest, AnOutdatedSixteenthAlternativeBlocksTheFiling) {
  alternatives = CurrentAlternatives(16);
  alternatives[15].newer = 1;
  boxes.Answer(1);
  bool found = true;
  EXPECT_FALSE(CheckXbrlAlternatives(false, found));
  EXPECT_FALSE(found);
  EXPECT_FALSE(askedForAudit);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Alt16"), std::string::npos);
}

TEST_F(XbrlChecksTest, FifteenOutdatedAlternativesAreNamedAtMost) {
  alternatives = CurrentAlternatives(20);
  for (CAltVersion& entry : alternatives) entry.newer = 1;
  const std::string text = XbrlAlternativesWarning(alternatives).c_str();
  EXPECT_NE(text.find("\n\nAlt15}"), std::string::npos) << text;
  EXPECT_EQ(text.find("Alt16"), std::string::npos);
}

TEST_F(XbrlChecksTest, TheAuditReportFlagPassesWhetherTheSectionIsThere) {
  alternatives = CurrentAlternatives(2);
  struct Case {
    bool auditReport, hasSection, found;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    hasAuditReport = c.hasSection;
    bool found = !c.found;
    EXPECT_TRUE(CheckXbrlAlternatives(c.auditReport, found));
    EXPECT_EQ(askedForAudit, c.auditReport);
    EXPECT_EQ(found, c.found) << c.auditReport << c.hasSection;
  }
  EXPECT_TRUE(boxes.Asked().empty());
}

TEST_F(XbrlChecksTest, SixteenDuplicatesNameFifteenAndRefuse) {
  EXPECT_TRUE(CheckXbrlDuplicates());
  EXPECT_EQ(std::string(XbrlDuplicatesWarning({"Not 1\tAlt A\tAlt A kopia"})),
            "Det finns dubbletter i årsredovisningen som inte får finnas.\n\nRubrik: {b:Not 1}\nAlt: {b:Alt A}\n"
            "Dubblett: {b:Alt A kopia}\n\nExport till Bolagsverket kan inte göras förrän dessa dubbletter tagits "
            "bort.");
  for (int i = 1; i <= 16; ++i) {
    CString line;
    line.Format("Rubrik%d\tAlt\tKopia", i);
    duplicates.push_back(line);
  }
  boxes.Answer(1);
  EXPECT_FALSE(CheckXbrlDuplicates());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  const std::string& text = boxes.Asked()[0];
  EXPECT_NE(text.find("Rubrik15"), std::string::npos);
  EXPECT_EQ(text.find("Rubrik16"), std::string::npos);
}

}  // namespace
