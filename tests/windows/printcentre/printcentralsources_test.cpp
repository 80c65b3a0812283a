// The print centre's sources through the whole run: the statements' result analysis and income
// statement by function reach the job in the report list's order, with the budget column asked for, and the two
// action lists' prints follow with their kinds and selections, the template lists are the statements' template
// trees; without an open closing they add nothing and the run says there was nothing to print.

#include "windows/printcentre/printcentralsources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/statements/resultatanalys.h"
#include "closing/statements/rrfunkdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardprint.h"
#include "framework/print/printhandler.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/printcentre/printcentralrun.h"
#include "windows/printcentre/printcentralsettings.h"

namespace {

// Keeps the previewed job instead of showing it.
class CSourcesRecordingOutput : public IPrintCentralOutput {
 public:
  bool MakePages(CPrintHandler&, int, int) override { return true; }
  void Preview(std::unique_ptr<CPrintHandler> job, int, int, int) override { previewed = std::move(job); }
  std::unique_ptr<CPrintHandler> previewed;
};

class PrintCentralSourcesTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    settings.ResetAll();
    settings.rapport.Vald = CInt(1);
  }

  // The job's documents in order, page headers left out: "analys" (with "+budget"), "funk", "br", an action
  // list as "atg" with its kind and selection ("atg1/2"; "!" when not over its kind's list) or "?".
  std::vector<std::string> Run() {
    to.previewed.reset();
    RunPrintCentral(settings, kOutputPreview, to);
    std::vector<std::string> names;
    if (!to.previewed) return names;
    for (int i = 0; i < to.previewed->GetDocumentCount(); ++i) {
      CPrintData* document = to.previewed->GetDocument(i);
      if (dynamic_cast<CHeader*>(document)) continue;
      if (auto* analysis = dynamic_cast<CResultatAnalys*>(document))
        names.push_back(analysis->WithBudget() ? "analys+budget" : "analys");
      else if (dynamic_cast<CRRFunkData*>(document))
        names.push_back("funk");
      else if (auto* actions = dynamic_cast<CResAtgardsPrint*>(document))
        names.push_back(ActionListName(*actions));
      else if (auto* tree = dynamic_cast<CBrRrTreeList*>(document))
        names.push_back(tree->IsBalanceSheet() ? "brmall" : "rrmall");
      else
        names.push_back(closing && document == &closing->brTree ? "br" : "?");
    }
    return names;
  }

  static std::string ActionListName(const CResAtgardsPrint& actions) {
    const CAtgardLista& list = actions.GetKind() == CResAtgardsPrint::kAnnualReport
                                   ? static_cast<CAtgardLista&>(GetStandardAtgardHanterare())
                                   : GetStandardAtgardHanterare0();
    return "atg" + std::to_string(actions.GetKind()) + "/" + std::to_string(actions.GetSelection()) +
           (&actions.GetList() == &list ? "" : "!");
  }

  std::unique_ptr<CBokfData> closing = std::make_unique<CBokfData>();
  CBoxScript prompts;
  CSourcesRecordingOutput to;
  CPrintCentralSettings settings;
};

TEST_F(PrintCentralSourcesTest, TheStatementPrintsComeInTheReportListsOrder) {
  struct Case {
    bool analysis, budget, balance, function;
    std::vector<std::string> expected;
  } cases[] = {
      {true, true, true, true, {"analys+budget", "br", "funk"}},
      {true, false, false, false, {"analys"}},
      {false, false, true, true, {"br", "funk"}},
  };
  for (const Case& c : cases) {
    settings.rapport.ResultatAnalys = CInt(c.analysis ? 1 : 0);
    settings.rapport.RABudget = CInt(c.budget ? 1 : 0);
    settings.rapport.BalansR = CInt(c.balance ? 1 : 0);
    settings.rapport.FunkResultatR = CInt(c.function ? 1 : 0);
    EXPECT_EQ(Run(), c.expected) << c.analysis << c.budget << c.balance << c.function;
  }
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(PrintCentralSourcesTest, TheActionListsFollowTheReportsWithTheirSelections) {
  settings.rapport.ResultatAnalys = CInt(1);
  settings.atgarder.Vald = CInt(1);
  settings.atgarder.Urval = CInt(2);
  settings.atgarderAr.Vald = CInt(1);
  settings.atgarderAr.Urval = CInt(7);  // an unknown selection prints every row
  EXPECT_EQ(Run(), (std::vector<std::string>{"analys", "atg0/2", "atg1/0"}));
  settings.atgarder.Vald = CInt(0);
  settings.atgarderAr.Urval = CInt(1);
  EXPECT_EQ(Run(), (std::vector<std::string>{"analys", "atg1/1"}));
}

TEST_F(PrintCentralSourcesTest, TheTemplateListsAreTheTemplateTreesOfBothStatements) {
  settings.rapport.BalansRMall = CInt(1);
  settings.rapport.ResultatRMall = CInt(1);
  EXPECT_EQ(Run(), (std::vector<std::string>{"brmall", "rrmall"}));
  CPrintData* kept = GetPrintCentralSources().GetStatementTemplate(true, true);
  EXPECT_EQ(GetPrintCentralSources().GetStatementTemplate(true, false), kept) << "the source keeps one of each";
  closing.reset();
  EXPECT_EQ(GetPrintCentralSources().GetStatementTemplate(true, false), nullptr) << "none without a closing";
}

TEST_F(PrintCentralSourcesTest, WithoutAClosingNothingIsPrinted) {
  closing.reset();
  settings.rapport.ResultatAnalys = CInt(1);
  settings.rapport.FunkResultatR = CInt(1);
  settings.atgarder.Vald = CInt(1);
  settings.atgarderAr.Vald = CInt(1);
  prompts.Answer(1);
  EXPECT_TRUE(Run().empty());
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0], "Det fanns inga uppgifter att skriva ut.");
}

}  // namespace
