// The costs on the personnel and depreciation accounts left to distribute over the income statement divided by
// function, and whether the annual report shows that statement at all.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/rrfunkcheck.h"
#include "closing/checks/rubrikfinder.h"
#include "closing/statements/rrfunkdata.h"
#include "tests/closing/document/file/statementclosing.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

struct RrFunkCheckHeading {
  const char* title;
  int level;
};

class RrFunkCheckTest : public StatementClosingTest {
 protected:
  void Report(const std::vector<RrFunkCheckHeading>& headings) {
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    for (const RrFunkCheckHeading& heading : headings) {
      if (heading.level == 1)
        bench.doc->AddRub(MakeBenchRub(heading.title, 1));
      else
        bench.doc->GetRub(bench.doc->GetRubCount() - 1)->AddSubRub(MakeBenchRub(heading.title, heading.level));
    }
  }
  CReportBench bench;
};

}  // namespace

TEST_F(RrFunkCheckTest, TheFinderSetsTheChapterOfEachTopLevelTitle) {
  Report({{"Försättsblad", 1},
          {"balansräkning", 1},
          {"Resultaträkning", 1},
          {"Revisionsberättelse", 2},
          {"Förkortad resultaträkning", 2}});
  const struct {
    int kind;
    bool byNature, byFunction, abbreviated;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {7, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CRepVisitorRubrikFinder finder(c.kind);
    finder.VisitCtrl(&bench);
    EXPECT_TRUE(finder.coverPage);
    EXPECT_TRUE(finder.balanceSheet) << "case is not looked at";
    EXPECT_EQ(finder.incomeByNature, c.byNature);
    EXPECT_EQ(finder.incomeByFunction, c.byFunction);
    EXPECT_EQ(finder.incomeAbbreviated, c.abbreviated) << "a sub-heading's title is no chapter";
    EXPECT_FALSE(finder.auditReport);
    EXPECT_FALSE(finder.adoptionCertificate);
    EXPECT_FALSE(finder.meetingMinutes);
  }
}

TEST_F(RrFunkCheckTest, WhatIsLeftToDistributeIsAnErrorOnlyWhenTheReportShowsTheStatement) {
  const struct {
    const char* name;
    std::vector<RrFunkCheckHeading> report;
    int kind;
    int additionThisYear;
    int additionPrevYear;
    bool result;
    bool finding;
  } cases[] = {
      {"all distributed in account signs", {{"Resultaträkning, funktionsindelad", 1}}, 0, 500, 400, false, false},
      {"this year left", {{"Resultaträkning, funktionsindelad", 1}}, 0, 300, 400, true, true},
      {"last year left", {{"Resultaträkning, funktionsindelad", 1}}, 0, 500, 0, true, true},
      {"distributed with the report's signs", {{"Resultaträkning, funktionsindelad", 1}}, 0, -500, -400, true, true},
      {"the plain title of a closing by function", {{"Resultaträkning", 1}}, 1, 0, 0, true, true},
      {"the plain title of a closing by nature", {{"Resultaträkning", 1}}, 0, 0, 0, true, false},
      {"only as a sub-heading", {{"Förvaltningsberättelse", 1}, {"Resultaträkning, funktionsindelad", 2}}, 0, 0, 0,
       true, false},
      {"no report", {}, 1, 0, 0, true, false},
  };
  Account(7010, 7010, 300, 400);
  Account(7830, 7830, 200, 0);
  Account(3010, 3010, -9000, -8000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.report.empty())
      bench.doc.reset();
    else
      Report(c.report);
    closing.incomeStatementKind = c.kind;
    closing.rrFunkStore.additionsThisYear[1] = CNum2(CNum(c.additionThisYear));
    closing.rrFunkStore.additionsPrevYear[1] = CNum2(CNum(c.additionPrevYear));
    // A print in report signs before the check leaves it unmoved.
    CRRFunkData(RrFunkSigns::kReport).Recalculate(kRrFunkReportMode, true);
    CCheckList list;
    EXPECT_EQ(CheckRrFunkRemaining(list), c.result);
    ASSERT_EQ(list.GetCount(), c.finding ? 1 : 0);
    if (!c.finding) continue;
    const auto* check = dynamic_cast<const CRrFunkCheck*>(list.GetAt(0));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->id, 33);
    EXPECT_EQ(check->kind, kCheckError);
    EXPECT_EQ(check->text, "\tDet finns belopp kvar att fördela i funktionsindelad resultaträkning");
    EXPECT_EQ(check->reference, "");
    EXPECT_EQ(check->helpTextId, 61177);
  }
}
