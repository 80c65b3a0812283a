// The formatting-properties dialogs: inherited values shown with their layer and left unset when chosen again,
// "Enligt kolumntyp" clearing an alignment, an empty size refused, a cell's kind kept, the template-row caption by
// statement, the global settings copied back, and the out-of-memory box.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/report/editordata/arformatchoice.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reporttable.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arformatdlg.h"

namespace {

// A table of a text and an amount column and two rows; the settings' table font is Arial.
class ArFormatDlgTest : public AppTest {
 protected:
  // Two columns come first and each row is then built with 2 cells to match them, so that cell
  // (1,1) below lies in the amount column. The table font is set before a dialog resolves its
  // format, since the tests expect to see it as "Standard (Arial)".
  void SetUp() override {
    AppTest::SetUp();
    settings.tableFont = "Arial";
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Text", 60, ""));
    table.AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "Belopp", 40, "Aktuellt"));
    for (int i = 0; i < 2; ++i) table.AddRad(std::make_unique<CRepTabellRad>(2));
  }
  // A step still queued means that a window closed early or never came, so it fails the test even
  // when the other checks pass.
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    AppTest::TearDown();
  }
  // What the editor window hands a row dialog.
  void ResolveRow(CArFormatElementDlg& dialog, int row) {
    dialog.format.labels = 1;
    // The settings' defaults go in first and the row's own format over them. With size 12 on the
    // row and no spacing, the dialog shows "12" beside "Standard (100)"; in the other order the
    // defaults would cover what the row sets. Row -1 stands for the header row.
    settings.ApplyDefaults(dialog.format, GetRowFormatKind(table, row));
    settings.ApplyRowFormat(dialog.format, table, row);
    dialog.target.table = &table;
    dialog.target.row = row;
  }
  // The zeroed buffer gives an empty string when the control does not exist, and a text longer
  // than 255 characters is cut.
  static std::string Text(HWND dialog, int id) {
    char text[256] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  // The search runs from the first entry and wants the whole text. CB_SETCURSEL sends the dialog
  // no selection notification, so the choice counts when the dialog reads the combo. A missing
  // entry ends this helper but not the step that called it.
  static void Choose(HWND dialog, int id, const char* entry) {
    const HWND combo = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(entry));
    ASSERT_GE(index, 0) << entry;
    SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
  }

  CArEgenskaper settings;
  CRepTabell table;
  // A problem the script meets is turned into a test failure at once, instead of leaving a dialog
  // waiting for someone to answer.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST(ArFormatChoiceTest, InheritedValuesShowTheirLayerAndReadBackUnset) {
  EXPECT_EQ(FormatChoiceText("Arial", "Standard", "Rad"), "Standard (Arial)");
  EXPECT_EQ(FormatChoiceText("Verdana", "Rad", "Rad"), "Verdana") << "the edited layer's own value shows plain";
  EXPECT_EQ(FormatChoiceText("Verdana", "Rad", nullptr), "Rad (Verdana)");
  EXPECT_EQ(FormatChoiceNumber(10, "", nullptr), "10");
  EXPECT_EQ(FormatChoiceFlag(0, "Standard", nullptr), "Standard (Nej)");
  // A text of the form "layer (value)" reads as -1 although it holds a number: "Standard (10)"
  // must not become 10, or an inherited value would be stored as the layer's own. Plain "14" is an
  // own value, and "Ja" and "Nej" give 1 and 0.
  const struct {
    const char* text;
    int number;
  } cases[] = {{"Standard (10)", -1}, {"Rad (12)", -1}, {"Enligt kolumntyp", -1}, {"Ja", 1},
               {"Nej", 0},            {"14", 14},       {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(ReadChoiceNumber(c.text), c.number) << c.text;
  EXPECT_EQ(ReadChoiceText("Standard (Arial)"), "");
  EXPECT_EQ(ReadChoiceText("Verdana"), "Verdana");
  // The kind goes to its list entry and back unchanged. An unknown kind does not survive the trip:
  // 12345 gives entry 0, and entry 0 gives -1, which means unset.
  EXPECT_EQ(FormatKindOfEntry(FormatKindEntry(kRepKindTalText)), kRepKindTalText);
  EXPECT_EQ(FormatKindEntry(12345), 0) << "an unknown kind selects the column's";
  EXPECT_EQ(FormatKindOfEntry(0), -1);
}

TEST_F(ArFormatDlgTest, RowDialogKeepsAnInheritedFontUnsetAndClearsTheAlignment) {
  // Alignment and size are the two values the row sets itself; font and spacing are inherited. The
  // dialog thus has both sorts to show and to write back.
  CRepRowFormat own;
  own.textPlacement = "HÖGER";
  own.fontSize = 12;
  table.GetRad(0)->SetFormat(table, own);
  CEgenskaperRadDlg dialog;
  ResolveRow(dialog, 0);
  std::string font, size, alignment, spacing;
  // The texts are copied before the choices change them, and into locals because the controls are
  // gone once DoModal returns.
  script.Then([&](HWND window) {
    font = Text(window, IDC_ARFMT_FONT);
    size = Text(window, IDC_ARFMT_SIZE);
    alignment = Text(window, IDC_ARFMT_ALIGN);
    spacing = Text(window, IDC_ARFMT_SPACING);
    Choose(window, IDC_ARFMT_FONT, "Standard (Arial)");
    Choose(window, IDC_ARFMT_ALIGN, "Enligt kolumntyp");
    driver.ClickDialogItem(window, IDC_ARFMT_NOTINSUM);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(font, "Standard (Arial)");
  EXPECT_EQ(size, "12") << "the row's own size shows plain";
  EXPECT_EQ(alignment, "Höger") << "the model's upper-case text selects its entry";
  EXPECT_EQ(spacing, "Standard (100)");
  const CRepTabellRad& row = *table.GetRad(0);
  EXPECT_EQ(row.fontName, "") << "the inherited font chosen again stays unset";
  EXPECT_EQ(row.textPlacement, "") << "\"Enligt kolumntyp\" clears the alignment";
  // Size and spacing were not touched in the dialog: the own 12 stays, and the inherited spacing
  // is still -1 although the dialog showed 100.
  EXPECT_EQ(row.fontSize, 12);
  EXPECT_EQ(row.rowSpacing, -1);
  EXPECT_EQ(row.notInSum, 1);
}

TEST_F(ArFormatDlgTest, AnEmptySizeIsRefusedAndTheDialogStaysOpen) {
  CEgenskaperRadDlg dialog;
  // Row -1 makes the header row the target, which is why the last check looks at the header's
  // format.
  ResolveRow(dialog, -1);
  std::vector<std::string> asked;
  bool focusOnSize = false;
  // Steps are queued in the order the windows come: the dialog, the message box that OK raises,
  // then the same dialog again. The last step can run because the refusal left the dialog open.
  script.Then([&](HWND window) {
    SetWindowText(GetDlgItem(window, IDC_ARFMT_SIZE), "");
    driver.ClickDialogItem(window, IDOK);
  });
  QueueBoxAnswer(script, driver, asked, 1);
  script.Then([&](HWND window) {
    const HWND focus = GetFocus();
    const HWND size = GetDlgItem(window, IDC_ARFMT_SIZE);
    // A combo box that takes typing keeps the focus in its inner edit field, so a child of the
    // combo counts as the combo itself.
    focusOnSize = focus == size || IsChild(size, focus);
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(asked, (std::vector<std::string>{"Storlek på font saknas."}));
  EXPECT_TRUE(focusOnSize);
  EXPECT_EQ(table.GetHeaderFormat().fontSize, -1) << "nothing written";
}

TEST_F(ArFormatDlgTest, ACellKeepsItsTalTextKindAndShowsItsPicture) {
  CRepTabellCell& cell = *table.GetCell(1, 1);
  // The cell lies in a column of kind kRepKindBelopp but has a kind of its own, so the dialog must
  // neither show nor write back the column's kind.
  cell.kind = kRepKindTalText;
  cell.underline = 1;
  CEgenskaperCellDlg dialog(IDD_AR_FORMAT_CELL, true, true);
  dialog.format.labels = 1;
  settings.ResolveCellFormat(dialog.format, table, 1, 1, GetRowFormatKind(table, 1), false);
  dialog.target.table = &table;
  dialog.target.row = 1;
  dialog.target.column = 1;
  std::string kind, underline, caption;
  bool pictureShows = false, areaShown = false;
  script.Then([&](HWND window) {
    kind = Text(window, IDC_ARFMT_KIND);
    underline = Text(window, IDC_ARFMT_UNDERLINE);
    // Text() reads a control by its id, so the dialog's own caption needs this separate read.
    caption = [&] {
      char text[128] = {};
      GetWindowText(window, text, sizeof text);
      return std::string(text);
    }();
    // IsWindowVisible also asks whether the parents are visible, so the answer has to be taken
    // while the dialog is open.
    areaShown = IsWindowVisible(GetDlgItem(window, IDC_ARFMT_AREA)) != FALSE;
    // The picture is taken before the click below, and dark pixels inside the font and kind
    // controls show that they really drew something.
    const CWindowPicture picture(window, "fjolmar_ar_format_cell.png");
    pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_ARFMT_FONT)) &&
                   picture.AnyDark(GetDlgItem(window, IDC_ARFMT_KIND));
    driver.ClickDialogItem(window, IDC_ARFMT_RECONCILE);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(kind, "TalText");
  EXPECT_EQ(underline, "Ja");
  EXPECT_EQ(caption, "Egenskaper cell");
  EXPECT_TRUE(areaShown) << "a cell of a table row shows the reconciliation area";
  EXPECT_TRUE(pictureShows);
  EXPECT_EQ(cell.kind, kRepKindTalText);
  EXPECT_EQ(cell.reconcileNote, 1);
  EXPECT_EQ(cell.fontName, "") << "the inherited font stays unset";
  EXPECT_EQ(cell.underline, 1);
}

TEST_F(ArFormatDlgTest, TheTemplateRowCaptionFollowsTheStatementAndWritesTheRow) {
  // The first two cases differ in the statement and so in the caption. The third repeats the
  // second but locked, and expects height -1, the value of a row that sets none.
  const struct {
    int statement;
    bool locked;
    const char* caption;
    int height;
  } cases[] = {{1, false, "Egenskaper rad i balansräkningen", 120},
               {0, false, "Egenskaper rad i resultaträkningen", 120},
               {0, true, "Egenskaper rad i resultaträkningen", -1}};
  for (const auto& c : cases) {
    // Row and dialog are new in each round, so a height written by one case cannot pass for the
    // result of the next.
    CBrRrMallNodeInfo row;
    CEgenskapBrRrRad dialog(row, c.statement, c.locked);
    std::string caption, size;
    bool sizeEnabled = false;
    script.Then([&](HWND window) {
      char text[128] = {};
      GetWindowText(window, text, sizeof text);
      caption = text;
      size = Text(window, IDC_ARFMT_SIZE);
      sizeEnabled = IsWindowEnabled(GetDlgItem(window, IDC_ARFMT_SIZE)) != FALSE;
      // A sent message reaches a disabled combo too. The locked case therefore also has "120"
      // selected when OK is pressed, and rowHeight stays -1 because the dialog does not write the
      // row.
      Choose(window, IDC_ARFMT_ROW_HEIGHT, "120");
      driver.ClickDialogItem(window, IDC_ARFMT_BOLD_AMOUNT);
    });
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDOK); });
    dialog.DoModal();
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(size, "Standard");
    EXPECT_EQ(sizeEnabled, !c.locked);
    EXPECT_EQ(row.rowHeight, c.height) << "a locked row is not written";
    EXPECT_EQ(row.fontSize, -1) << "the standard size chosen stays unset";
    EXPECT_EQ(row.boldSum, c.locked ? 0 : 1);
  }
}

TEST_F(ArFormatDlgTest, GlobalSettingsAreShownAndCopiedBack) {
  // The heading size is set before the dialog is built and differs from the other sizes checked
  // here, so "14" in the dialog can be traced to rubrikSize[1].
  settings.rubrikSize[1] = 14;
  CEgenskaperGlobalDlg dialog(settings);
  std::string shownSize, tableFont;
  // As the checks below show, 9554 holds rubrikSize[1], 9565 the table font and 9557 the table
  // size, while a click on 9543 turns tableSumBold off.
  script.Then([&](HWND window) {
    shownSize = Text(window, 9554);
    tableFont = Text(window, 9565);
    SetWindowText(GetDlgItem(window, 9557), "9");
    driver.ClickDialogItem(window, 9543);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shownSize, "14");
  EXPECT_EQ(tableFont, "Arial");
  EXPECT_EQ(settings.tableSize, 9);
  EXPECT_EQ(settings.tableSumBold, 0) << "the sum row's bold was on and is turned off";
  // Heading size and line spacing were left alone in the dialog and must come back unchanged,
  // since OK writes the settings back as a whole.
  EXPECT_EQ(settings.rubrikSize[1], 14);
  EXPECT_EQ(settings.tableLineSpacing, 100);
}

TEST_F(ArFormatDlgTest, OutOfMemoryIsOneWarningWithOk) {
  std::vector<std::string> asked;
  // The answer has to be queued before the call: the box is modal, and ShowOutOfMemory does not
  // return until it has been closed.
  QueueBoxAnswer(script, driver, asked, 1);
  ShowOutOfMemory();
  EXPECT_EQ(asked, (std::vector<std::string>{"Minnesbrist!"}));
}

}  // namespace
