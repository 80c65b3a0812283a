// The filing's pre-checks over a report and its template: the warning texts as the box shows them, an outdated
// alternative anywhere in the report refusing the filing (the sixteenth too), fifteen named at most, the audit
// report checked apart, and the duplicate choices of a heading.

#include "windows/exchange/commands/xbrlchecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/report/model/altgridvisitors.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/repvisitor.h"
#include "tests/closing/report/model/reportbench.h"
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

// The open closing's report: its working document and the template it was made from, registered for the test.
class CXbrlCheckedReport : public IReportCtrl {
 public:
  CXbrlCheckedReport() : previous_(SetReportCtrl(this)) {}
  ~CXbrlCheckedReport() override { SetReportCtrl(previous_); }
  CXbrlCheckedReport(const CXbrlCheckedReport&) = delete;
  CXbrlCheckedReport& operator=(const CXbrlCheckedReport&) = delete;

  CReportDoc* GetDoc() override { return &data; }
  CReportDoc* GetTemplateDoc() override { return &templ; }

  // A heading of the id whose chosen alternative has the version; the template's heading holds the alternative in
  // its own version, or none of that name (0).
  void AddChosen(const char* heading, const char* docId, const char* alt, int version, int templateVersion) {
    auto rub = MakeBenchRub(heading, 1, docId);
    auto chosen = MakeBenchAlt(alt);
    chosen->versionAlt = version;
    rub->AddAlt(std::move(chosen));
    data.AddRub(std::move(rub));
    auto templateRub = MakeBenchRub(heading, 1, docId);
    auto offered = MakeBenchAlt(templateVersion > 0 ? alt : "Annat");
    offered->versionAlt = templateVersion;
    templateRub->AddAlt(std::move(offered));
    templ.AddRub(std::move(templateRub));
  }

  CReportDoc data{"DataOut"};
  CReportDoc templ{"Mall"};

 private:
  IReportCtrl* previous_ = nullptr;
};

class XbrlChecksTest : public AppTest {
 protected:
  CXbrlCheckedReport report;
  CBoxScript boxes;
};

TEST(XbrlChecks, TheAlternativesWarningNamesTheOutdatedAndTheRemoved) {
  std::vector<CAltVersion> entries = CurrentAlternatives(3);
  EXPECT_TRUE(XbrlAlternativesWarning(entries).IsEmpty());
  entries[0].newer = 1;
  entries[2].found = 0;  // removed, with no newer version
  EXPECT_EQ(std::string(XbrlAlternativesWarning(entries)),
            "Alternativ i årsredovisningen har en nyare version som kan väljas in:{b:\n\nAlt1\n\nAlt3 (borttagen)}\n\n"
            "Export till Bolagsverket kan inte göras förrän dessa nya alternativ har valts/tagits bort.");
}

TEST_F(XbrlChecksTest, AnOutdatedSixteenthAlternativeBlocksTheFiling) {
  for (int i = 1; i <= 16; ++i) {
    CString heading, docId, alt;
    heading.Format("Rubrik%d", i);
    docId.Format("S%04d", 1000 + i);
    alt.Format("Alt%d", i);
    report.AddChosen(heading, docId, alt, 1, i == 16 ? 2 : 1);
  }
  bool found = true;
  EXPECT_TRUE(CheckXbrlAlternatives(true, found)) << "the audit report's alternatives are not these";
  EXPECT_FALSE(found);
  boxes.Answer(1);
  EXPECT_FALSE(CheckXbrlAlternatives(false, found));
  EXPECT_FALSE(found);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Alt16"), std::string::npos);
  EXPECT_EQ(boxes.Asked()[0].find("Alt15"), std::string::npos) << "current in the template";
}

TEST(XbrlChecks, FifteenOutdatedAlternativesAreNamedAtMost) {
  std::vector<CAltVersion> entries = CurrentAlternatives(20);
  for (CAltVersion& entry : entries) entry.newer = 1;
  const std::string text = XbrlAlternativesWarning(entries).c_str();
  EXPECT_NE(text.find("\n\nAlt15}"), std::string::npos) << text;
  EXPECT_EQ(text.find("Alt16"), std::string::npos);
}

TEST_F(XbrlChecksTest, TheAuditReportIsCheckedApartAndFoundOnlyWhenAskedFor) {
  report.AddChosen("Noter", "S1000", "Standard", 1, 1);
  struct Case {
    bool hasSection, auditReport, found, passes;
  } cases[] = {{false, true, false, true}, {false, false, false, true}, {true, true, true, false},
               {true, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasSection << c.auditReport);
    // The audit report is the heading S4300; its alternative is outdated.
    if (c.hasSection && report.data.GetRubCount() == 1) report.AddChosen("Revisionsberättelse", "S4300", "Rev", 1, 3);
    if (!c.passes) boxes.Answer(1);
    bool found = !c.found;
    EXPECT_EQ(CheckXbrlAlternatives(c.auditReport, found), c.passes);
    EXPECT_EQ(found, c.found);
  }
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Rev"), std::string::npos);
}

TEST_F(XbrlChecksTest, SixteenDuplicatesNameFifteenAndRefuse) {
  EXPECT_TRUE(CheckXbrlDuplicates());
  EXPECT_EQ(std::string(XbrlDuplicatesWarning({"Not 1\tAlt A\tAlt A kopia"})),
            "Det finns dubbletter i årsredovisningen som inte får finnas.\n\nRubrik: {b:Not 1}\nAlt: {b:Alt A}\n"
            "Dubblett: {b:Alt A kopia}\n\nExport till Bolagsverket kan inte göras förrän dessa dubbletter tagits "
            "bort.");
  for (int i = 1; i <= 16; ++i) {
    CString heading, docId;
    heading.Format("Rubrik%d", i);
    docId.Format("S%04d", 6000 + i);
    report.data.AddRub(MakeBenchChoiceRub(
        heading, docId, {{kShareCapitalKindElement, "Nyemission"}, {kShareCapitalKindElement, "NYEMISSION"}}));
  }
  boxes.Answer(1);
  EXPECT_FALSE(CheckXbrlDuplicates());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  const std::string& text = boxes.Asked()[0];
  EXPECT_NE(text.find("Rubrik: {b:Rubrik15}\nAlt: {b:Alt A}\nDubblett: {b:NYEMISSION}"), std::string::npos) << text;
  EXPECT_EQ(text.find("Rubrik16"), std::string::npos);
}

}  // namespace
