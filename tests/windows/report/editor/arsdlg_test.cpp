// The standard-document dialog: the ticking rule, the indented list with existing documents ticked and greyed,
// the income statements it never lists, "&Skapa" choosing with parents or subtrees, cancel, the first report's
// company-type question and its K2 creation unseen, and its picture; the join's last heading handed to the editor
// once, and the audit firm's name copied into a second signature document that a join brings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/signingvisitors.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/signingbench.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arsdlg.h"

namespace {

// One character for each row, in list order, which lets a whole state be compared as a string such
// as "x...xx".
std::string ArSTicks(const std::vector<CArSRow>& rows) {
  std::string text;
  for (const CArSRow& row : rows) text += row.ticked ? "x" : ".";
  return text;
}

TEST(ArSTicking, ATickRunsDownAndUpAndAnUntickRunsDownOnly) {
  // Depths: Noter 1, Principer 2, Detalj 3, Djup 4, Bilagor 2, Eget kapital 1.
  const std::vector<int> depths = {1, 2, 3, 4, 2, 1};
  struct Case {
    const char* what;
    const char* before;
    int row;
    bool tick;
    const char* after;
  };
  // Depth alone tells what lies below a row: the rows after it until one is as shallow or
  // shallower. Unticking row 1 (depth 2) clears rows 2 and 3 (depths 3 and 4) and stops at row 4,
  // which has depth 2 again, so "xxxxxx" becomes "x...xx". Upwards, ticking row 2 (depth 3) also
  // reaches rows 1 and 0.
  const Case cases[] = {
      {"a depth-3 document ticks its parents and its own below", "......", 2, true, "xxxx.."},
      {"a chapter ticks everything below it", "......", 0, true, "xxxxx."},
      {"unticking a chapter unticks its sub-documents", "xxxxxx", 1, false, "x...xx"},
      {"unticking keeps the parents", "xxxx..", 3, false, "xxx..."},
      {"a sub-document ticks its chapter, not a sibling", "......", 4, true, "x...x."},
  };
  for (const Case& c : cases) {
    std::vector<CArSRow> rows;
    for (size_t i = 0; i < depths.size(); ++i) rows.push_back({int(i), depths[i], c.before[i] == 'x'});
    // The clicked row's own box is set first. ArSPropagateTick gets just the row's index and has
    // to read from the row whether to tick or untick.
    rows[size_t(c.row)].ticked = c.tick;
    ArSPropagateTick(rows, c.row);
    EXPECT_EQ(ArSTicks(rows), c.after) << c.what;
  }
}

// A template of the closing's standard documents, and the report controller that reads it.
class ArSDlgTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // The number after RUB is the heading's depth. The template holds an income statement and a
    // fifth level that the list leaves out, so positions in the template and in the list differ:
    // "Balansräkning" is number 2 in the template but row 1 in the list.
    tree.Write("mall/ArDok.mal",
               "\\FORMATVERSION \"1\" \\MALLFIL\r\n"
               "\\RUB1 \"Förvaltningsberättelse\" \\DOCID \"S1000\" \\ALT \"Standard\" \\BRÖDTEXT A\\TEXTSLUT\r\n"
               "\\RUB1 \"Resultaträkning, funktionsindelad\" \\ALT \"Standard\" \\BRÖDTEXT B\\TEXTSLUT\r\n"
               "\\RUB1 \"Balansräkning\" \\ALT \"Standard\" \\BRÖDTEXT C\\TEXTSLUT\r\n"
               "\\RUB1 \"Noter\" \\ALT \"Standard\" \\BRÖDTEXT D\\TEXTSLUT\r\n"
               "\\RUB2 \"Principer\" \\ALT \"Standard\" \\BRÖDTEXT E\\TEXTSLUT\r\n"
               "\\RUB3 \"Detalj\" \\ALT \"Standard\" \\BRÖDTEXT F\\TEXTSLUT\r\n"
               "\\RUB4 \"Djup\" \\ALT \"Standard\" \\BRÖDTEXT G\\TEXTSLUT\r\n"
               "\\RUB5 \"Djupare\" \\ALT \"Standard\" \\BRÖDTEXT H\\TEXTSLUT\r\n");
    // The warning function is set before the template is loaded, so a complaint about the template
    // fails the test too.
    report.warn = [](const CString& text) { ADD_FAILURE() << text.str(); };
    // A failed assertion in SetUp keeps the test body from running, so no test works with a
    // controller that has no template.
    ASSERT_TRUE(report.LoadTemplate("C:\\mall\\ArDok.mal"));
    ctrl.Init(&report, nullptr);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    // The question functions of some tests refer to their local variables, which are gone by now,
    // so the function must not stay installed.
    SetReportTypeQuestion(nullptr);
    ClosingTest::TearDown();
  }
  // The list's rows: text, '+' ticked, '-' greyed.
  static std::vector<std::string> Rows(HWND dialog, CArSDlg& owner) {
    std::vector<std::string> rows;
    for (int i = 0; i < owner.checkList.GetItemCount(); ++i) {
      // A row that is both ticked and greyed gets both signs, as in "Balansräkning+-".
      rows.push_back(owner.checkList.GetItemText(i).str() + (owner.checkList.IsChecked(i) ? "+" : "") +
                     (owner.checkList.IsItemEnabled(i) ? "" : "-"));
    }
    (void)dialog;
    return rows;
  }
  // The report holds the balance sheet: the template's join of that one document.
  void MakeReportWithBalanceSheet() {
    CArSTree& list = ctrl.GetStandardDocTree();
    // The index counts the template's headings and not the list's rows: 0 is
    // "Förvaltningsberättelse", 1 the income statement and 2 the balance sheet.
    list.Choose(2);
    ASSERT_TRUE(ctrl.ApplyChosenStandardDocuments());
  }

  CReportBench bench;
  CBokfData closing;
  CReportCtrl report;
  // The controller is given the address of the report, so it is declared after it and destroyed
  // before it.
  CArCtrl ctrl;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ArSDlgTest, TheListIndentsGreysWhatExistsAndSkapaChoosesTheTicked) {
  // With a document already in the report, the dialog has one row to show ticked and greyed, and
  // the first-report question does not come into play.
  MakeReportWithBalanceSheet();
  std::vector<std::string> shown;
  bool pictureShows = false;
  CArSDlg dialog(nullptr);
  dialog.Setup(&ctrl, false);
  script.Then([&](HWND window) {
    shown = Rows(window, dialog);
    {
      // The picture is taken and released before the click, so it shows the list as it opened.
      const CWindowPicture picture(window, "fjolmar_ar_standard_documents.png");
      pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_ARS_LIST));
    }
    // A click on the box of "Detalj" (row 4) ticks it and its chapters.
    const HWND list = GetDlgItem(window, IDC_ARS_LIST);
    const int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The point is in the middle of row 4, near the left edge where the box is. With a row height
    // of 16 the y value is 4 * 16 + 8 = 72.
    driver.ClickClientPoint(list, 7, 4 * height + height / 2);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARS_CREATE); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // A listed sub-document starts with a no-break space and then 6 spaces for each depth below the
  // first: 6 at depth 2, 12 at depth 3 and 18 at depth 4.
  const std::string indent2 = std::string("\xA0") + std::string(6, ' ');
  const std::string indent3 = std::string("\xA0") + std::string(12, ' ');
  const std::string indent4 = std::string("\xA0") + std::string(18, ' ');
  EXPECT_EQ(shown, (std::vector<std::string>{"Förvaltningsberättelse", "Balansräkning+-", "Noter",
                                             indent2 + "Principer", indent3 + "Detalj", indent4 + "Djup"}))
      << "the function-divided statement and the fifth level are not listed";
  EXPECT_TRUE(pictureShows);
  // The dialog just marks what was chosen; the documents enter the report in this separate call.
  ASSERT_TRUE(ctrl.ApplyChosenStandardDocuments());
  CReportDoc& doc = *report.GetDoc();
  // One is the balance sheet from before and one is "Noter", which came along as the parent of the
  // ticked "Detalj".
  ASSERT_EQ(doc.GetRubCount(), 2);
  EXPECT_EQ(doc.GetRub(1)->name, "Noter");
  const CReportRub* detail = doc.GetRub(1)->GetSubRub(0)->GetSubRub(0);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->name, "Detalj");
  ASSERT_EQ(detail->GetSubRubCount(), 1) << "its tick ran down to the depth-4 document";
  EXPECT_EQ(detail->GetSubRub(0)->GetSubRubCount(), 1) << "which brings the unlisted fifth level";
  EXPECT_EQ(doc.GetRub(0)->name, "Balansräkning") << "no neighbour came along";
}

TEST_F(ArSDlgTest, ADepthFourDocumentBringsEverythingBelowIt) {
  MakeReportWithBalanceSheet();
  CArSDlg dialog(nullptr);
  dialog.Setup(&ctrl, false);
  script.Then([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_ARS_LIST);
    const int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // Row 5 is "Djup", the deepest document in the list. "Djupare" below it has no row to tick, so
    // it has to come along with its parent.
    driver.ClickClientPoint(list, 7, 5 * height + height / 2);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARS_CREATE); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(ctrl.ApplyChosenStandardDocuments());
  // The path runs through "Noter", "Principer" and "Detalj", which were ticked as parents of the
  // clicked row.
  const CReportRub* deep = report.GetDoc()->GetRub(1)->GetSubRub(0)->GetSubRub(0)->GetSubRub(0);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->name, "Djup");
  ASSERT_EQ(deep->GetSubRubCount(), 1);
  EXPECT_EQ(deep->GetSubRub(0)->name, "Djupare");
}

TEST_F(ArSDlgTest, CancelChoosesNothingAndAGreyedRowCannotBeTicked) {
  MakeReportWithBalanceSheet();
  CArSDlg dialog(nullptr);
  dialog.Setup(&ctrl, false);
  bool stillTicked = false;
  script.Then([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_ARS_LIST);
    const int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The first click meets the greyed row 1, the second the free row 0. The second one shows that
    // clicks at this distance from the edge do reach the boxes, so the first was refused and did
    // not miss.
    driver.ClickClientPoint(list, 7, height + height / 2);
    driver.ClickClientPoint(list, 7, height / 2);
  });
  script.Then([&](HWND window) {
    stillTicked = dialog.checkList.IsChecked(1);
    EXPECT_TRUE(dialog.checkList.IsChecked(0));
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillTicked) << "the existing balance sheet stays ticked";
  // Row 0 was ticked when the dialog was cancelled, and still nothing is left chosen for the join.
  EXPECT_FALSE(ctrl.ApplyChosenStandardDocuments());
  EXPECT_EQ(report.GetDoc()->GetRubCount(), 1);
}

TEST_F(ArSDlgTest, AFirstReportAsksTheCompanyTypeAndCancellingItCancelsTheDialog) {
  int asked = 0;
  // The report has no document yet, so the question comes before the list. Returning false stands
  // for cancelling it, and since no script step is queued, the list must not open afterwards.
  SetReportTypeQuestion([&](int, CReportTypeAnswer&) {
    ++asked;
    return false;
  });
  EXPECT_FALSE(ChooseStandardDocuments(nullptr, ctrl));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(ctrl.HasDocument()) << "nothing is left behind";
}

TEST_F(ArSDlgTest, AFirstK2ReportIsMadeUnseenFromTheDefaultsThatHold) {
  // This template takes the place of the one written in SetUp and is loaded again below. Both
  // headings have a K2 alternative, but just the first is marked K2DEFAULT, which is why one
  // heading is expected.
  tree.Write("mall/ArDok.mal",
             "\\FORMATVERSION \"1\" \\MALLFIL\r\n"
             "\\RUB1 \"Förvaltningsberättelse\" \\K2DEFAULT \\ALT \"Standard\" \\K2ALT \\BRÖDTEXT A\\TEXTSLUT\r\n"
             "\\RUB1 \"Noter\" \\ALT \"Standard\" \\K2ALT \\BRÖDTEXT D\\TEXTSLUT\r\n");
  bench.SetRegime(true, false);
  // A K2 default heading holds its condition when the closing says so.
  bench.holding.insert("KTVÅ");
  ASSERT_TRUE(report.LoadTemplate("C:\\mall\\ArDok.mal"));
  closing.k2 = CInt(1);
  // The answer picks the annual report and returns true, so creation goes on. The template id
  // shows that the K2 form of the question was asked for.
  SetReportTypeQuestion([](int templateId, CReportTypeAnswer& answer) {
    EXPECT_EQ(templateId, kReportTypeTemplateK2);
    answer.option = kOptionAnnualReport;
    return true;
  });
  EXPECT_TRUE(ChooseStandardDocuments(nullptr, ctrl)) << "no step of the script: the dialog never waits";
  ASSERT_TRUE(ctrl.HasDocument());
  ASSERT_EQ(report.GetDoc()->GetRubCount(), 1);
  EXPECT_EQ(report.GetDoc()->GetRub(0)->name, "Förvaltningsberättelse");
  EXPECT_TRUE(closing.IsModified());
}

TEST_F(ArSDlgTest, TheJoinsLastHeadingBelowTheTopIsHandedOnOnce) {
  // The first join also makes the result below clear: whatever is handed on after the dialog comes
  // from the second join.
  MakeReportWithBalanceSheet();
  EXPECT_EQ(ctrl.TakeLastAddedHeading(), nullptr) << "a top-level document is not handed on";
  script.Then([&](HWND window) {
    // "Principer" (row 3) ticks its chapter "Noter" and the documents below it.
    const HWND list = GetDlgItem(window, IDC_ARS_LIST);
    const int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    driver.ClickClientPoint(list, 7, 3 * height + height / 2);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARS_CREATE); });
  // This call runs the dialog and the join together, unlike the tests above that call DoModal and
  // then apply the choice themselves.
  ASSERT_TRUE(ChooseStandardDocuments(nullptr, ctrl));
  const CReportRub* added = ctrl.TakeLastAddedHeading();
  ASSERT_NE(added, nullptr);
  // The click on "Principer" brings "Detalj", "Djup" and the unlisted "Djupare" below it, and
  // insertion goes from the top down.
  EXPECT_EQ(added->name, "Djupare") << "the last one inserted, the deepest below \"Principer\"";
  EXPECT_GT(added->level, 1);
  EXPECT_EQ(ctrl.TakeLastAddedHeading(), nullptr) << "taken once";
}

// A heading whose one alternative holds a signature table of element and value pairs.
std::unique_ptr<CReportRub> ArSSigningRub(const char* name, const char* docId, const char* firm) {
  auto rub = MakeBenchRub(name, 1, docId);
  auto alt = MakeBenchAlt("Standard");
  // Of the two pairs the test reads back ValtRevisionsbolagsnamn, the element that holds the
  // firm's name.
  alt->AddTabell(MakeSigningTable({{"UndertecknandeAvArsredovisningOrt", "Lund"}, {"ValtRevisionsbolagsnamn", firm}}));
  rub->SetChosenAlt(std::move(alt));
  return rub;
}

TEST(ArSAuditFirm, ASecondSignatureDocumentOfAJoinTakesTheFirmsName) {
  struct Case {
    const char* what;
    bool electronicK2;
    int countBefore;
    std::vector<const char*> firms;  // one a signature document
    std::vector<const char*> after;
  };
  // The name is copied when there was one signature document before the join, there are two now,
  // and the filing is electronic K2. {"", "Granskarna KB"} becomes the same name twice, so the
  // copy also goes backwards. Each of the last three cases breaks one of the conditions and
  // expects its names unchanged.
  const Case cases[] = {
      {"the joined auditor's report takes the board's firm", true, 1, {"Revisorerna AB", ""},
       {"Revisorerna AB", "Revisorerna AB"}},
      {"the first non-empty name, wherever it stands", true, 1, {"", "Granskarna KB"}, {"Granskarna KB", "Granskarna KB"}},
      {"two documents before: the user's names stand", true, 2, {"Revisorerna AB", ""}, {"Revisorerna AB", ""}},
      {"a join that brought no second document", true, 1, {"Revisorerna AB"}, {"Revisorerna AB"}},
      {"no electronic K2 filing", false, 1, {"Revisorerna AB", ""}, {"Revisorerna AB", ""}},
  };
  // There are two ids, so a case can have at most two firms.
  const char* const docIds[] = {"S4308", "S4307"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEditorBench bench;
    bench.bench.SetRegime(c.electronicK2, c.electronicK2);
    // A heading without a signature table stands first, so the search for signature documents has
    // something to pass over.
    bench.Doc().AddRub(MakeBenchRub("Förvaltningsberättelse", 1, "S1000"));
    for (size_t i = 0; i < c.firms.size(); ++i) bench.Doc().AddRub(ArSSigningRub("Underskrift", docIds[i], c.firms[i]));
    // The function is called directly on a finished report; countBefore takes the place of a real
    // join by saying how many signature documents there were before it.
    CopyAuditFirmToJoinedSignatures(&bench.report, c.countBefore);
    CRepVisitorGetValues values("ValtRevisionsbolagsnamn");
    bench.report.Accept(values);
    // The visitor counts the elements of that name in the whole report, one for each signature
    // document. The assertion comes first, since the two values read below depend on that count.
    ASSERT_EQ(values.count, int(c.firms.size()));
    EXPECT_EQ(values.firstValue, c.after[0]);
    // A case with one document has a single expected name, so reading after[1] there would go past
    // the end of the vector.
    if (c.firms.size() > 1) {
      EXPECT_EQ(values.secondValue, c.after[1]);
    }
  }
}

}  // namespace
