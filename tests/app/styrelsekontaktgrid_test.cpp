// The board list of the page "Grunduppgifter årsredovisning": the grid's rows and titles, and its buttons "Ny",
// "Ändra" and "Ta bort" with the contact dialog, the removal question and the mark-a-row-first information.

#include <gtest/gtest.h>

#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/gridwindows/pgrid.h"
#include "tests/app/pagefixture.h"
#include "tests/support/windowpicture.h"
#include "windows/company/foretagsuppgar.h"
#include "windows/dialogs/styrelsekontaktdlg.h"

namespace {

class BoardGridTest : public CompanyPageTest {
 protected:
  HWND ShowWithContacts() {
    Start();
    AddBoardContact("Anna", "Berg", kBoardRoleNone, {});
    AddBoardContact("Olof", "Dahl", kBoardRoleMember, {kRoleManagingDirector, kRoleAuthorisedSignatory});
    return ShowPage(11003);
  }
  void AddBoardContact(const char* firstName, const char* lastName, int boardRole, std::vector<int> roles) {
    auto contact = std::make_unique<CStyrelseKontakt>();
    contact->firstName = firstName;
    contact->lastName = lastName;
    contact->boardRole = boardRole;
    for (int code : roles) contact->SetRole(code, true);
    GetCurrentCompanyData().board.Add(std::move(contact));
  }
  CStyrelseKontaktGridData& Data() { return PageObject<CForetagsUppgAR>()->GetContactData(); }
  std::vector<std::string> LastNames() {
    std::vector<std::string> names;
    const CStyrelseKontaktArray& board = GetCurrentCompanyData().board;
    for (int i = 0; i < board.GetCount(); ++i) names.emplace_back(board.GetAt(i)->lastName.GetString().c_str());
    return names;
  }
  // The next message box is answered with its button of that number; its text is kept.
  void AnswerBox(int button) {
    script.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  // The contact dialog that shows next gets these names typed in and is closed with that button.
  void FillContactDialog(const char* firstName, const char* lastName, int button) {
    script.Then([=, this](HWND dialog) {
      char caption[128] = {};
      GetWindowText(dialog, caption, sizeof caption);
      dialogCaptions.push_back(caption);
      SetDlgItemText(dialog, IDC_SK_FIRSTNAME, firstName);
      SetDlgItemText(dialog, IDC_SK_LASTNAME, lastName);
      SetDlgItemText(dialog, IDC_SK_PERSONNUMBER, "19121212-1212");
      SetDlgItemText(dialog, IDC_SK_EMAIL, "a@b.se");
      driver.ClickDialogItem(dialog, button);
    });
  }
  void Click(HWND page, int id) {
    driver.ClickWindow(GetDlgItem(page, id));
    PumpWaitingMessages();
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
  std::vector<std::string> dialogCaptions;
};

}  // namespace

TEST_F(BoardGridTest, GridShowsEachContactWithItsRolesAndNothingCanBeTypedIn) {
  const HWND page = ShowWithContacts();
  ASSERT_NE(page, nullptr);
  CWindowPicture picture(page, SnapshotPath("styrelsekontaktgrid.png"));
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, IDC_FA_BOARD))) << "the grid draws its rows";
  CStyrelseKontaktGridData& data = Data();
  ASSERT_EQ(data.GetRowCount(), 2);
  const CRect lastRow = data.GetGrid()->GetCellRect(2, 1);
  EXPECT_EQ(picture.At(GetDlgItem(page, IDC_FA_BOARD), lastRow.left + 4, lastRow.bottom + 6),
            PageObject<CForetagsUppgAR>()->GetBackColor())
      << "below the rows the grid shows the page's colour";
  const std::vector<std::vector<std::string>> rows = {
      {"<Inget val>", "Anna", "Berg", "", ""},
      {"VD, Firmatecknare, Styrelseledamot", "Olof", "Dahl", "", ""},
      {"", "", "", "", ""},  // past the list
  };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col) {
      EXPECT_EQ(std::string(data.GetCellText(row, col).c_str()), rows[size_t(row)][size_t(col)]) << row << "," << col;
      EXPECT_FALSE(data.IsCellEditable(row, col)) << row << "," << col;
    }
  EXPECT_EQ(std::string(data.GetColumnTitle(4).c_str()), "E-postadress");
  EXPECT_EQ(std::string(data.GetColumnTitle(5).c_str()), "");
  EXPECT_TRUE(data.StoreCellText(0, 1, "Bertil"));
  EXPECT_EQ(data.GetCellText(0, 1), CString("Anna")) << "typing stores nothing";
}

TEST_F(BoardGridTest, NewContactIsAddedOnlyWhenTheDialogEndsWithOk) {
  const HWND page = ShowWithContacts();
  ASSERT_NE(page, nullptr);
  FillContactDialog("Karin", "Lund", IDCANCEL);
  Click(page, IDC_FA_BOARD_NEW);
  EXPECT_EQ(LastNames(), (std::vector<std::string>{"Berg", "Dahl"}));
  FillContactDialog("Karin", "Lund", IDOK);
  Click(page, IDC_FA_BOARD_NEW);
  EXPECT_EQ(LastNames(), (std::vector<std::string>{"Berg", "Dahl", "Lund"}));
  EXPECT_EQ(Data().GetRowCount(), 3);
  EXPECT_EQ(dialogCaptions, (std::vector<std::string>{"Styrelse och kontakter", "Styrelse och kontakter"}));
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(BoardGridTest, ChangeAndRemoveWithoutAMarkedRowSayWhatToDo) {
  Start();
  const HWND page = ShowPage(11003);
  ASSERT_NE(page, nullptr);
  Click(page, IDC_FA_BOARD_CHANGE);
  Click(page, IDC_FA_BOARD_DELETE);
  EXPECT_EQ(Warnings(), (std::vector<std::string>{kMarkContactFirst, kMarkContactFirst}));
  EXPECT_TRUE(dialogCaptions.empty());
  EXPECT_TRUE(asked.empty());
}

TEST_F(BoardGridTest, ChangeAndRemoveWorkOnTheMarkedRowAndAskFirst) {
  const HWND page = ShowWithContacts();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Data().SetCurrentCell(1, 1));
  FillContactDialog("Olle", "Dahlin", IDOK);
  Click(page, IDC_FA_BOARD_CHANGE);
  EXPECT_EQ(LastNames(), (std::vector<std::string>{"Berg", "Dahlin"}));
  EXPECT_EQ(Data().GetCellText(1, 1), CString("Olle"));

  AnswerBox(2);  // "Nej"
  Click(page, IDC_FA_BOARD_DELETE);
  EXPECT_EQ(LastNames(), (std::vector<std::string>{"Berg", "Dahlin"}));
  AnswerBox(1);  // "Ja"
  Click(page, IDC_FA_BOARD_DELETE);
  EXPECT_EQ(LastNames(), (std::vector<std::string>{"Berg"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"Vill du ta bort kontakten 'Olle Dahlin'?",
                                             "Vill du ta bort kontakten 'Olle Dahlin'?"}));
  EXPECT_EQ(Data().GetRowCount(), 1);
}

TEST_F(BoardGridTest, DoubleClickOnARowEditsThatContact) {
  const HWND page = ShowWithContacts();
  ASSERT_NE(page, nullptr);
  CPGrid* grid = Data().GetGrid();
  ASSERT_NE(grid, nullptr);
  const CRect cell = grid->GetCellRect(1, 2);  // the first contact's first name, under the title row
  POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(grid->m_hWnd, &at);
  FillContactDialog("Annika", "Berg", IDOK);
  driver.DoubleClickAt(at);
  PumpWaitingMessages();
  EXPECT_EQ(dialogCaptions.size(), 1u);
  EXPECT_EQ(GetCurrentCompanyData().board.GetAt(0)->firstName.GetString(), CString("Annika"));
}
