// The action-list windows: the general list's page 12004 with its grid (its picture looked at), a row typed in
// and a row removed both marking the closing changed, the chooser cancelled still marking it; the appendix
// dialog's Cancel leaving the program's rows as they were and its OK handing its rows over, and its grid printed and
// exported from the grid's right-button menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/appfw/filedialog.h"
#include "platform/base/cfile.h"
#include "platform/grid/gridwnd.h"
#include "platform/ui/menu.h"
#include "tests/app/pagefixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "windows/checks/atgardsdlg.h"
#include "windows/checks/resatgardsdlg.h"

namespace {

constexpr int kActionAppendixId = 17;

std::unique_ptr<CAtgardPost> ActionRow(int nr, int kod, const char* check, bool done) {
  auto row = std::make_unique<CAtgardPost>();
  row->Nr = nr;
  row->Kod = kod;
  row->Kontroll = check;
  row->Klar = done ? 1 : 0;
  if (done) {
    row->Datum.SetDate(CPDate(2012, 12, 31));
    row->Signatur = "Sig";
  }
  return row;
}

class ActionDialogsTest : public CompanyPageTest {
 protected:
  void TearDown() override {
    GetStandardAtgardHanterare0().Clear();
    GetBilageAtgardHanterare().Clear();
    CompanyPageTest::TearDown();
  }
  HWND ShowGeneralActions() {
    Start();
    GetStandardAtgardHanterare0().Clear();
    GetStandardAtgardHanterare0().Add(ActionRow(10, 0, "Uppdragsbrev finns och är aktuellt", true));
    GetStandardAtgardHanterare0().Add(ActionRow(20, 0, "Bokföringen är avslutad", false));
    if (!NavigateToPage(12004, true)) return nullptr;
    CDialogView* view = GetPageViewTable().GetView(kViewFjolmar);
    return view && view->GetPage() ? view->GetPage()->m_hWnd : nullptr;
  }
  CResAtgardsDlg* Page() {
    CDialogView* view = GetPageViewTable().GetView(kViewFjolmar);
    return view ? dynamic_cast<CResAtgardsDlg*>(view->GetPage()) : nullptr;
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
};

}  // namespace

TEST_F(ActionDialogsTest, TheGeneralPageShowsItsRowsAndAnEmptyRowToTypeIn) {
  const HWND page = ShowGeneralActions();
  ASSERT_NE(page, nullptr);
  CResAtgardsDlg* actions = Page();
  ASSERT_NE(actions, nullptr);
  CResAtgardsGridData& data = actions->GetGridData();
  ASSERT_EQ(data.GetRowCount(), 3);
  const HWND grid = GetDlgItem(page, IDC_RA_GRID);
  CWindowPicture picture(page, SnapshotPath("resatgarder_12004.png"));
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(grid)) << "the grid draws its rows";
  EXPECT_EQ(std::string(data.GetCellText(0, 2).c_str()), "2012-12-31");
  // The done row's tick and the open row's empty box, in the "Klar" column.
  const CRect doneBox = data.GetGrid()->GetCellRect(1, 2), openBox = data.GetGrid()->GetCellRect(2, 2);
  const auto ticked = [](COLORREF pixel) {
    return GetGValue(pixel) > GetRValue(pixel) + 50 && GetGValue(pixel) > GetBValue(pixel) + 50;
  };
  bool doneTicked = false, openTicked = false;
  for (int y = doneBox.top + 2; y < doneBox.bottom - 2; ++y)
    for (int x = doneBox.left + 2; x < doneBox.right - 2; ++x) {
      doneTicked |= ticked(picture.At(grid, x, y));
      openTicked |= ticked(picture.At(grid, x, openBox.top + (y - doneBox.top)));
    }
  EXPECT_TRUE(doneTicked) << "the done row's box is ticked";
  EXPECT_FALSE(openTicked) << "the open row's box is empty";
  // A new action typed into the empty row: the next number, and the closing changed.
  app.bokfData.SetModified(false);
  EXPECT_TRUE(data.StoreCellText(2, 0, "Lagret är inventerat"));
  EXPECT_TRUE(app.bokfData.IsModified());
  ASSERT_EQ(GetStandardAtgardHanterare0().GetCount(), 3);
  EXPECT_EQ(GetStandardAtgardHanterare0().GetAt(2)->Nr, 21);
  EXPECT_EQ(data.GetRowCount(), 4);
}

TEST_F(ActionDialogsTest, ARemovedRowAndACancelledChooserMarkTheClosingChanged) {
  const HWND page = ShowGeneralActions();
  ASSERT_NE(page, nullptr);
  CResAtgardsDlg* actions = Page();
  ASSERT_NE(actions, nullptr);
  actions->GetGrid().SetCurrentCell(0, 0);
  app.bokfData.SetModified(false);
  QueueBoxAnswer(script, driver, asked, 2);  // "Avbryt": nothing goes
  SendMessage(page, WM_COMMAND, ID_RA_DELETE, 0);
  EXPECT_EQ(GetStandardAtgardHanterare0().GetCount(), 2);
  EXPECT_FALSE(app.bokfData.IsModified());
  QueueBoxAnswer(script, driver, asked, 1);  // "OK"
  SendMessage(page, WM_COMMAND, ID_RA_DELETE, 0);
  ASSERT_EQ(GetStandardAtgardHanterare0().GetCount(), 1);
  EXPECT_EQ(GetStandardAtgardHanterare0().GetAt(0)->Nr, 20);
  EXPECT_TRUE(app.bokfData.IsModified()) << "the removal alone is a change to save";
  EXPECT_EQ(asked, (std::vector<std::string>{kAskRemoveAction, kAskRemoveAction}));
  // The chooser cancelled: nothing added, but the page counts it as a change.
  app.bokfData.SetModified(false);
  std::string caption;
  script.Then([&caption](HWND chooser) {
    char text[128] = {};
    GetWindowText(chooser, text, sizeof text);
    caption = text;
    CWindowPicture picture(chooser, SnapshotPath("resstandardatgarder_173.png"));
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(chooser, IDC_RA_TEXT))) << "the chooser's text is drawn";
    SendMessage(chooser, WM_COMMAND, IDCANCEL, 0);
  });
  SendMessage(page, WM_COMMAND, ID_RA_CREATE, 0);
  EXPECT_EQ(caption, "Generella åtgärder, Reko");
  EXPECT_EQ(GetStandardAtgardHanterare0().GetCount(), 1);
  EXPECT_TRUE(app.bokfData.IsModified());
  EXPECT_FALSE(script.StepsLeft());
}

// Each page edits the note the closing keeps for its own list: the annual-report page names its list and its note,
// and what is typed there reaches the annual-report note only.
TEST_F(ActionDialogsTest, EachPageEditsItsOwnListsNote) {
  ASSERT_NE(ShowGeneralActions(), nullptr);
  app.bokfData.actionCommentText = "Generell notering";
  app.bokfData.actionCommentText2.Empty();
  ASSERT_TRUE(NavigateToPage(13003, true));
  CDialogView* view = GetPageViewTable().GetView(kViewAR);
  ASSERT_TRUE(view && view->GetPage());
  const HWND page = view->GetPage()->m_hWnd;
  char text[128] = {};
  GetDlgItemText(page, IDC_RA_NOTE_LABEL, text, sizeof text);
  EXPECT_EQ(std::string(text), "N&otering till åtgärder årsredovisning, Reko");
  GetDlgItemText(page, IDC_RA_CAPTION, text, sizeof text);
  EXPECT_EQ(std::string(text), "Åtgärder årsredovisning, Reko");
  const HWND note = GetDlgItem(page, IDC_RA_NOTE);
  ASSERT_NE(note, nullptr);
  GetWindowText(note, text, sizeof text);
  EXPECT_EQ(std::string(text), "") << "not the general list's note";
  driver.ClickWindow(note);
  driver.TypeText("Styrelsen skriver under");
  SetFocus(GetDlgItem(page, IDC_RA_GRID));
  EXPECT_EQ(std::string(app.bokfData.actionCommentText2.GetString()), "Styrelsen skriver under");
  EXPECT_EQ(std::string(app.bokfData.actionCommentText.GetString()), "Generell notering");
  CWindowPicture picture(page, SnapshotPath("resatgarder_13003_note.png"));
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(note)) << "the typed note is drawn";
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, IDC_RA_NOTE_LABEL))) << "the note's label is drawn";

  ASSERT_TRUE(NavigateToPage(12004, true));
  const HWND general = GetPageViewTable().GetView(kViewFjolmar)->GetPage()->m_hWnd;
  GetDlgItemText(general, IDC_RA_NOTE, text, sizeof text);
  EXPECT_EQ(std::string(text), "Generell notering");
}

TEST_F(ActionDialogsTest, TheAppendixDialogsCancelLeavesTheProgramsRowsAndOkHandsItsOwnOver) {
  Start();
  CBilageAtgardHanterare& program = GetBilageAtgardHanterare();
  program.Clear();
  program.Add(ActionRow(5, kActionAppendixId, "Avstäm banken", false));
  program.Add(ActionRow(6, 99, "Annan bilaga", false));
  auto work = [&](int closeWith) {
    CAtgardsDlg dialog(app.m_pMainWnd, kActionAppendixId);
    script.Then([&dialog, closeWith](HWND shown) {
      if (closeWith == IDCANCEL) {
        CWindowPicture picture(shown, SnapshotPath("atgarder_136.png"));
        EXPECT_TRUE(picture.Written());
        EXPECT_TRUE(picture.AnyDark(GetDlgItem(shown, IDC_AT_GRID))) << "the appendix's row is drawn";
      }
      CAtgardsGridData& data = dialog.GetGridData();
      data.StoreCellText(0, 1, "1");
      data.StoreCellText(1, 0, "Ny kontroll");
      EXPECT_EQ(dialog.GetRows().CountForAppendix(kActionAppendixId), 2);
      SendMessage(shown, WM_COMMAND, WPARAM(closeWith), 0);
    });
    return int(dialog.DoModal());
  };
  EXPECT_EQ(work(IDCANCEL), IDCANCEL);
  ASSERT_EQ(program.GetCount(), 2);
  EXPECT_EQ(program.GetAt(0)->Klar, 0) << "Cancel changes nothing";
  EXPECT_EQ(program.CountForAppendix(kActionAppendixId), 1);
  EXPECT_EQ(work(IDC_AT_OK), IDOK);
  EXPECT_EQ(program.CountForAppendix(kActionAppendixId), 2);
  EXPECT_EQ(program.GetForAppendix(kActionAppendixId, 0)->Klar, 1);
  EXPECT_EQ(program.GetForAppendix(kActionAppendixId, 1)->Nr, 7) << "one above every number";
  EXPECT_EQ(program.CountForAppendix(99), 1) << "the other appendix's row comes back unchanged";
  EXPECT_FALSE(script.StepsLeft());
}

// The grid's right-button menu on a row offers the grid's print and its export; the export asks for the file in the
// save dialog, proposing one named for the company, and the file holds the grid's titles and rows. A file that
// cannot be written is said, and the one written before stays as it was.
TEST_F(ActionDialogsTest, TheAppendixGridsRightButtonMenuOffersPrintAndExportAndTheExportWritesTheFile) {
  Start();
  CBilageAtgardHanterare& program = GetBilageAtgardHanterare();
  program.Clear();
  program.Add(ActionRow(5, kActionAppendixId, "Avstäm banken", true));
  CAtgardsDlg dialog(app.m_pMainWnd, kActionAppendixId);
  std::vector<std::string> rows;
  std::string proposed, title;
  // The menu's last row chosen on the grid's first cell, and the file typed into the save dialog; then the
  // answers to the boxes that follow.
  const auto exportTo = [&](const char* path, std::vector<CModalScript::Step> then) {
    CPGrid& grid = dialog.GetGrid();
    ASSERT_TRUE(grid.SetCurrentCell(1, 1, kGridMoveByProgram));
    const POINT at = grid.GetCellRect(1, 1).CenterPoint();
    script.Then([&](HWND) {
      const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
      rows.clear();
      for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        char text[64] = {};
        GetMenuString(menu, UINT(item), text, sizeof text, MF_BYPOSITION);
        if (*text) rows.push_back(text);
      }
      EXPECT_TRUE(ChooseTrackedMenuItem(GetMenuItemID(menu, GetMenuItemCount(menu) - 1)));
    });
    script.Then([&, path](HWND save) {
      char text[512] = {};
      GetWindowText(save, text, sizeof text);
      title = text;
      GetDlgItemText(save, CFileDialog::kFileNameEdit, text, sizeof text);
      proposed = text;
      SetDlgItemText(save, CFileDialog::kFileNameEdit, path);
      driver.PressKey(VK_RETURN);
    });
    for (CModalScript::Step& step : then) script.Then(std::move(step));
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpWaitingMessages();
  };
  script.Then([&](HWND shown) {
    exportTo("C:\\tabell.txt", {});
    // Again to the same file while another program holds it open alone: replacing it is confirmed, and the file
    // that cannot be written is said.
    CFile held;
    ASSERT_TRUE(held.Open("C:\\tabell.txt", CFile::modeRead | CFile::shareExclusive));
    exportTo("C:\\tabell.txt", {[this](HWND replace) { driver.ClickDialogItem(replace, IDYES); },
                                  [this](HWND box) {
                                    char text[512] = {};
                                    GetDlgItemText(box, kMessageBoxTextId, text, sizeof text);
                                    asked.push_back(text);
                                    driver.ClickDialogItem(box, MessageBoxButtonId(1));
                                  }});
    SendMessage(shown, WM_COMMAND, WPARAM(IDCANCEL), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(rows, (std::vector<std::string>{"Skriv ut tabellen", "Exportera tabellen till fil ..."}));
  EXPECT_EQ(title, "Exportera tabellen");
  EXPECT_EQ(proposed, "Åtgärder_Gammalt namn.txt") << "the company's name in the proposed file's";
  const std::string written = ReadHost("tabell.txt");
  EXPECT_EQ(written.rfind("Kontroll\tKlar\tDatum\tSign\tKommentar\tHänvisning\t", 0), 0u) << written;
  EXPECT_NE(written.find("\r\nAvstäm banken\t1\t"), std::string::npos) << written;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Kan ej skapa '", 0), 0u) << asked[0];
  EXPECT_NE(asked[0].find("tabell.txt'."), std::string::npos) << asked[0];
  EXPECT_FALSE(script.StepsLeft());
}
