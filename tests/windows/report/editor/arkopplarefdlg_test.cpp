// "Koppla referenser": the refusal in a K2 report filed electronically, the template's documents listed with the
// heading's own chosen, references stored through the grid data, the row-level
// warning and its "Avbryt", the write-back on OK, and the dialog's picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "platform/base/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "testpaths.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arkopplarefdlg.h"

namespace {

// The heading "Eget kapital" (S4000) with a table of a label column, two current-year columns and one of the
// previous year; row 1 already refers to LV-EK-01.
class ArKopplaRefDlgTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    heading.docId = "S4000";
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Post", 40, ""));
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2012", 20, "Aktuellt"));
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2012 B", 20, "Aktuellt"));
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2011", 20, "Föregående"));
    for (const char* label : {"Aktiekapital", "Reservfond"}) {
      // Each row is built with 4 cells, one for each column added above, and the index
      // GetRadCount() - 1 is the row that was just added.
      table.AddRad(std::make_unique<CRepTabellRad>(4));
      table.GetRad(table.GetRadCount() - 1)->SetCellText(0, label);
    }
    // Row 1 starts with a reference and row 0 without one, so the tests can both clear a reference
    // and add one.
    table.GetRad(1)->mappingRef = "LV-EK-01";
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    ClosingTest::TearDown();
  }
  static std::string Text(HWND dialog, int id) {
    char text[256] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  // The template lies on the host's file system, while the dialog wants a Windows path.
  static CString Fixture() {
    return HostPathToWindows(std::string(FJOLMAR_TEST_DATA) + "/reporteditordata/LunvikMall.xml");
  }

  CBokfData closing;
  CReportRub heading{"Eget kapital"};
  CRepTabell table;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(ArKopplaRefDlgTest, AK2ReportFiledElectronicallyIsRefused) {
  closing.k2 = 1;
  closing.electronicFiling = 1;
  // A single box answer is queued and no step for the dialog, so the refusal must come before the
  // dialog opens.
  QueueBoxAnswer(script, driver, asked, 1);
  EXPECT_EQ(RunKopplaRef(nullptr, heading, table), IDCANCEL);
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Det är inte möjligt att 'Koppla referenser' när elektronisk inlämning används."}));
}

TEST_F(ArKopplaRefDlgTest, ReferencesAreStoredWithOneQuestionAndWrittenBackOnOk) {
  CARKopplaRefDlg dialog(nullptr, heading, table);
  dialog.defaultTemplatePath = Fixture();
  std::string document, alternative, nameShown;
  bool stored = false, pictureShows = false;
  script.Then([&](HWND window) {
    document = Text(window, IDC_AKR_DOCUMENT);
    alternative = Text(window, IDC_AKR_ALTERNATIVE);
    // The cell is read before any edit. Column 1 holds the name that the template gives the
    // reference, and column 2 the reference itself, which the steps below write to.
    nameShown = dialog.GetGrid().GetData()->GetCellText(1, 1).str();
    {
      const CWindowPicture picture(window, "fjolmar_ar_kopplaref.png");
      pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_AKR_GRID));
    }
    // A reference no other row has: stored without a question (the question itself is the model's test).
    stored = dialog.GetGrid().GetData()->StoreCellText(0, 2, "LV-EK-02");
  });
  script.Then([&](HWND window) {
    // An empty text takes the reference away, so OK has to write back a removal in row 1 as well
    // as the new reference in row 0.
    dialog.GetGrid().GetData()->StoreCellText(1, 2, "");
    driver.ClickDialogItem(window, IDC_AKR_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(document, "Eget kapital") << "the heading's own template document is chosen";
  EXPECT_EQ(alternative, "Aktiebolag") << "the default alternative";
  EXPECT_EQ(nameShown, "Aktiekapital") << "the template's row name of row 1's reference";
  EXPECT_TRUE(pictureShows);
  EXPECT_TRUE(stored);
  // Storing "LV-EK-02" and clearing the other row both pass without a message box, and OK does not
  // ask either.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(table.GetRad(0)->mappingRef, "LV-EK-02");
  EXPECT_EQ(table.GetRad(1)->mappingRef, "");
  EXPECT_EQ(heading.docId, "S4000");
  EXPECT_EQ(heading.mappingAltIndex, 0);
  // The test never sets the row level, so the 1 is what the heading started with and not the
  // result of a click.
  EXPECT_EQ(heading.mappingRowLevel, 1);
}

TEST_F(ArKopplaRefDlgTest, TheRowLevelWarningAndItsCancelKeepCellLevel) {
  // Starting at cell level is what makes the click below switch to row level, and the two
  // "Aktuellt" columns of the fixture are what the warning is about.
  heading.mappingRowLevel = 0;
  CARKopplaRefDlg dialog(nullptr, heading, table);
  dialog.defaultTemplatePath = Fixture();
  int columns = 0;
  // It starts as true, so a step that never ran would fail the check below instead of passing it.
  bool checkedAfter = true;
  script.Then([&](HWND window) {
    columns = dialog.GetModel().GetColCount();
    driver.ClickDialogItem(window, IDC_AKR_ROWLEVEL);
  });
  // The answers stand in the order of the boxes: 2 is "Avbryt" in the row-level warning and,
  // further down, "Nej" in the question that closing the dialog raises.
  QueueBoxAnswer(script, driver, asked, 2);
  script.Then([&](HWND window) {
    checkedAfter = IsDlgButtonChecked(window, IDC_AKR_ROWLEVEL) == BST_CHECKED;
    driver.ClickDialogItem(window, IDC_AKR_CANCEL);
  });
  QueueBoxAnswer(script, driver, asked, 2);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(columns, 7);
  // The count is asserted because both texts are read by index below.
  ASSERT_EQ(asked.size(), 2u);
  // Just a part of the text is compared, so the rest of the warning may change without breaking
  // the test.
  EXPECT_NE(asked[0].find("flera kolumner med 'Aktuellt' år."), std::string::npos) << asked[0];
  EXPECT_FALSE(checkedAfter) << "Avbryt clears the box again";
  EXPECT_FALSE(dialog.GetModel().IsRowLevel());
  EXPECT_EQ(asked[1], "Ska ändringar sparas?");
  EXPECT_EQ(heading.mappingRowLevel, 0) << "Nej stores nothing";
}

// What the preview handed on: the block writer's arguments and the XML the check showed.
struct KopplaRefPreviewSeen {
  // The references are copied as text while the writer runs, since the replacement table need not
  // outlive the call. The table pointer is kept for comparing addresses.
  CString element, replacementReference, tableReference, shown;
  const CRepTabell* table = nullptr;
  bool rowLevel = false;
  int writes = 0;
};
// The hook functions capture nothing, so they leave what they saw in this one static object. The
// test resets it first, or the count of writes could carry over.
KopplaRefPreviewSeen& PreviewSeen() {
  static KopplaRefPreviewSeen seen;
  return seen;
}

TEST_F(ArKopplaRefDlgTest, ThePreviewShowsTheBlockOfTheWorkingCopyInAnExportDocument) {
  PreviewSeen() = KopplaRefPreviewSeen();
  CKopplaRefPreviewHooks hooks;
  // The block writer gets two tables: the report's own, which says where in the report the block
  // belongs, and the working copy with the dialog's edits. It returns a fixed text, so the test
  // can recognise it inside what the check is shown.
  hooks.writeBlock = [](CReportCtrl*, const char* element, const CRepTabell& reportTable, CRepTabell& replacement,
                        bool rowLevel) {
    KopplaRefPreviewSeen& seen = PreviewSeen();
    seen.element = element;
    seen.table = &reportTable;
    seen.tableReference = reportTable.GetRad(0)->mappingRef;
    seen.replacementReference = replacement.GetRad(0)->mappingRef;
    seen.rowLevel = rowLevel;
    ++seen.writes;
    return CString("<ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"\"></ArsRedovisningKopplingsRefNot>");
  };
  hooks.showCheck = [](CWnd*, const CString& xml) { PreviewSeen().shown = xml; };
  // The hooks are in place before the dialog is built, and the earlier ones go back right after
  // DoModal, ahead of the checks, because they are shared by the whole program.
  const CKopplaRefPreviewHooks previous = SetKopplaRefPreviewHooks(hooks);
  CARKopplaRefDlg dialog(nullptr, heading, table);
  dialog.defaultTemplatePath = Fixture();
  bool enabled = false;
  script.Then([&](HWND window) {
    enabled = IsWindowEnabled(GetDlgItem(window, IDC_AKR_PREVIEW)) != FALSE;
    // The edit comes before the preview, so the two tables differ in row 0 and a mix-up of them
    // would show: "LV-EK-02" in the working copy, nothing in the report's.
    dialog.GetGrid().GetData()->StoreCellText(0, 2, "LV-EK-02");
    driver.ClickDialogItem(window, IDC_AKR_PREVIEW);
    driver.ClickDialogItem(window, IDC_AKR_CANCEL);
  });
  QueueBoxAnswer(script, driver, asked, 2);  // "Nej": nothing stored
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  SetKopplaRefPreviewHooks(previous);
  const KopplaRefPreviewSeen& seen = PreviewSeen();
  EXPECT_TRUE(enabled);
  EXPECT_EQ(seen.writes, 1);
  EXPECT_EQ(seen.element, "ArsRedovisningKopplingsRefNot");
  EXPECT_EQ(seen.table, &table) << "the report's table is the one replaced";
  EXPECT_EQ(seen.replacementReference, "LV-EK-02") << "the working copy, with the edit";
  EXPECT_EQ(seen.tableReference, "") << "the report's table as it was";
  EXPECT_TRUE(seen.rowLevel);
  // The writer returned the block alone; the surrounding Export element is added by the dialog
  // before the text goes to the check.
  EXPECT_EQ(seen.shown, "<Export><ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"\"></ArsRedovisningKopplingsRefNot>"
                        "</Export>");
  EXPECT_EQ(table.GetRad(0)->mappingRef, "");
}

TEST_F(ArKopplaRefDlgTest, WithoutTheBlockWriterThePreviewStaysDisabled) {
  // One hook is set and the other is null, so the disabled button is due to the missing writer and
  // not to a missing check.
  const CKopplaRefPreviewHooks previous = SetKopplaRefPreviewHooks({nullptr, [](CWnd*, const CString&) {}});
  CARKopplaRefDlg dialog(nullptr, heading, table);
  dialog.defaultTemplatePath = Fixture();
  bool enabled = true;
  script.Then([&](HWND window) {
    enabled = IsWindowEnabled(GetDlgItem(window, IDC_AKR_PREVIEW)) != FALSE;
    // Nothing was edited, so Cancel asks no question and no box answer is queued; a box here would
    // have no step to close it.
    driver.ClickDialogItem(window, IDC_AKR_CANCEL);
  });
  dialog.DoModal();
  SetKopplaRefPreviewHooks(previous);
  EXPECT_FALSE(enabled);
}

}  // namespace
