// The backup company dialog and the deletion dialog: their lists, marks and buttons, driven by clicks and keys,
// the deletion's write-access gate, and snapshots of both.

#include "windows/backups/backupdlg.h"

#include <algorithm>
#include <filesystem>

#include "closing/document/folders/closingdelete.h"
#include "closing/settings/companyfiles.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/base/cfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/backups/deletedlg.h"

namespace {

// Runs the two dialogs for real and steers them from inside: each test queues steps in `script`,
// opens the dialog with DoModal, and the steps run in queue order while it is open, clicking
// through `driver` and storing what they see in locals. The expectations on those locals come
// after DoModal has returned. Message boxes take their turn in the same queue through Answer,
// which gathers their texts in `asked`, so steps must be queued in the order the windows appear.
// The last test skips the dialogs and calls the deletion directly. SetUp lays out three companies
// that the tests share.
class CompanyDialogsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\";
    // Two folders carry the same company name on purpose: a list that shows names cannot then tell
    // them apart by text, and the folder has to come from the item itself.
    for (const auto& [folder, name] : {std::pair{"5560360793", "Exempel AB"}, std::pair{"5566778899", "Andra AB"},
                                       std::pair{"5511223344", "Andra AB"}}) {
      tree.MakeFolder(std::string("Data/") + folder);
      WriteCompanyFile(CString("C:\\Data\\") + folder + "\\BOLAG.BIN", name, "1");
    }
    tree.MakeFolder("Data/Ingen");  // no company file: no company
  }
  // A step still queued means that an expected window or message box did not come. The last opened
  // company is cleared so that one test's choice does not mark a row in the next.
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetLastOpened("", "");
    ClosingTest::TearDown();
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // LB_GETSELCOUNT works on multiple-selection lists only; a single-selection list answers LB_ERR,
  // which is -1. The deletion tests ask for LB_GETCURSEL instead.
  static int Marked(HWND dialog) {
    return int(SendMessage(GetDlgItem(dialog, IDC_BACKUP_COMPANY_LIST), LB_GETSELCOUNT, 0, 0));
  }
  // Clicks the list's row (its middle).
  void ClickRow(HWND list, int row) {
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(row), LPARAM(&item));
    driver.ClickClientPoint(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  }
  // Queues the answer to one message box; it must be called before the code that opens the box,
  // once for each box. `button` is the button's place, counted from 1, and MessageBoxButtonId
  // turns it into the control's id. The text is read before the click, because the click ends the
  // box.
  void Answer(int button) {
    script.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }

  // Trouble in the script is reported as a non-fatal failure, so the test goes on to its own
  // expectations and to TearDown.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(CompanyDialogsTest, TheBackupDialogMarksTheLastCompanyAndAnswersFolderNames) {
  SetLastOpened("5566778899", "2012");
  int rows = 0, markedAtStart = 0, markedAfterAll = 0;
  bool okAtStart = false, okUnmarked = false, currentHidden = false, rowsShow = false, okShows = false;
  std::string text;
  script.Then([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_BACKUP_COMPANY_LIST);
    rows = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    markedAtStart = Marked(dialog);
    okAtStart = Enabled(dialog, IDC_BACKUP_OK);
    currentHidden = !IsWindowVisible(GetDlgItem(dialog, IDC_BACKUP_CURRENT));
    char buffer[200] = {};
    GetDlgItemText(dialog, IDC_BACKUP_TEXT, buffer, sizeof buffer);
    text = buffer;
    {
      const CWindowPicture picture(dialog, "fjolmar_backup_companies.png");
      rowsShow = picture.AnyDark(list);
      okShows = picture.AnyDark(GetDlgItem(dialog, IDC_BACKUP_OK));
    }
    driver.ClickDialogItem(dialog, IDC_BACKUP_UNMARK_ALL);
  });
  // The unmarking click ended the previous step, so its effect on the OK button is read here,
  // before everything is marked again.
  script.Then([&](HWND dialog) {
    okUnmarked = Enabled(dialog, IDC_BACKUP_OK);
    driver.ClickDialogItem(dialog, IDC_BACKUP_MARK_ALL);
  });
  script.Then([&](HWND dialog) {
    markedAfterAll = Marked(dialog);
    // Sorted, one of the two "Andra AB" companies comes first: the click unmarks it.
    ClickRow(GetDlgItem(dialog, IDC_BACKUP_COMPANY_LIST), 0);
  });
  // Return is to press OK with two of the three companies marked: "Exempel AB" and whichever
  // "Andra AB" was not first in the list.
  script.Then([&](HWND) { driver.PressKey(VK_RETURN); });
  CBackupDlg dialog;
  dialog.backupMode = true;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(rows, 3) << "the folder without a company file is no company";
  EXPECT_EQ(markedAtStart, 1);
  EXPECT_TRUE(okAtStart);
  EXPECT_TRUE(currentHidden);
  EXPECT_EQ(text, "Säkerhetskopiering av databasen\n" + tree.Root() + "/c");  // the data folder as the desktop shows it
  EXPECT_TRUE(rowsShow);
  EXPECT_TRUE(okShows);
  EXPECT_FALSE(okUnmarked);
  EXPECT_EQ(markedAfterAll, 3);
  // Two companies share a name: the item's index, not its place, names the folder.
  const CString result = dialog.result;
  EXPECT_NE(result.Find("5560360793"), -1);
  // A tab separates the folder names, so finding one shows that more than one name was answered.
  EXPECT_GE(result.Find('\t'), 0) << std::string(result);
  // Exactly one of the two may be there. Equal names leave it open which of them sorted first, so
  // the test does not say which.
  EXPECT_TRUE((result.Find("5566778899") >= 0) != (result.Find("5511223344") >= 0)) << std::string(result);
}

// A data folder deep in a long home path: the text's second line shows the folder's start and its last name with
// "..." between, inside the text's box; the whole path stays the text. The last name, a run of underscores, draws
// one unbroken stroke at the line's end, where the path cut at the box's edge shows the middle's letters instead.
TEST_F(CompanyDialogsTest, TheBackupTextShortensALongFolderInItsMiddle) {
  const std::string deep = "Mmmmmmmmmmmmmmmmmmmm Mmmmmmmmmmmmmmmmmmm\\Wwwwwwwwwwwwwwwwwwww Wwwwwwwwwwwwwwwwwwwwww\\________";
  // "Data" is put last because the dialog shows the folder above it; the run of underscores
  // thereby becomes the last name shown.
  state.live.dataFolder = CString(("C:\\" + deep + "\\Data\\").c_str());
  std::string text;
  bool firstLineDrawn = false, tailStroke = false;
  script.Then([&](HWND dialog) {
    const HWND box = GetDlgItem(dialog, IDC_BACKUP_TEXT);
    char buffer[400] = {};
    GetWindowText(box, buffer, sizeof buffer);
    text = buffer;
    RECT client{};
    GetClientRect(box, &client);
    const CWindowPicture picture(dialog, "fjolmar_backup_long_folder.png");
    // Darker than middle grey: the thin stroke of an underscore is drawn grey at its edges.
    const auto dark = [&](int x, int y) {
      const COLORREF pixel = picture.At(box, x, y);
      // The three channels are summed and compared with 384: a grey of 120 gives 360 and counts as
      // dark, one of 130 gives 390 and does not.
      return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 128;
    };
    // The text has two lines, so the box is split at half its height: the upper half is searched
    // for the first line, the lower half for the folder.
    const int middle = client.bottom / 2;
    for (int y = 0; y < middle; ++y)
      for (int x = 0; x < client.right / 2; ++x) firstLineDrawn = firstLineDrawn || dark(x, y);
    // Looks for one pixel row that is dark in all 26 columns from right - 40 to right - 15; in a
    // box 300 wide, those are 260 to 285. A single light pixel rules the row out, which is what
    // tells an underscore stroke from letters with gaps between them.
    for (int y = middle; y < client.bottom && !tailStroke; ++y) {
      bool whole = true;
      for (int x = client.right - 40; x < client.right - 14; ++x) whole = whole && dark(x, y);
      tailStroke = whole;
    }
    driver.PressKey(VK_ESCAPE);
  });
  CBackupDlg dialog;
  dialog.backupMode = true;
  dialog.DoModal();
  std::string shown = deep;
  // The dialog shows the path as the host writes it, with forward slashes.
  std::replace(shown.begin(), shown.end(), '\\', '/');
  EXPECT_EQ(text, "Säkerhetskopiering av databasen\n" + tree.Root() + "/c/" + shown);
  EXPECT_TRUE(firstLineDrawn) << "the first line is not drawn";
  EXPECT_TRUE(tailStroke) << "the folder's last name does not end the second line inside the text's box";
}

TEST_F(CompanyDialogsTest, AllCompaniesMarkedAnswerEmptyAndAMissingLastCompanyMarksNone) {
  SetLastOpened("9999999999", "");
  // Both start at values the test does not accept, so a step that did not run cannot pass for a
  // correct answer.
  int markedAtStart = -1;
  bool okAtStart = true;
  script.Then([&](HWND dialog) {
    markedAtStart = Marked(dialog);
    okAtStart = Enabled(dialog, IDC_BACKUP_OK);
    // The order matters: OK is disabled while nothing is marked, and marking all is what makes the
    // next click count.
    driver.ClickDialogItem(dialog, IDC_BACKUP_MARK_ALL);
    driver.ClickDialogItem(dialog, IDC_BACKUP_OK);
  });
  CBackupDlg dialog;
  dialog.backupMode = true;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(markedAtStart, 0);
  EXPECT_FALSE(okAtStart);
  // All companies marked is answered as an empty string, not as three names; a caller must read
  // empty together with IDOK as "all".
  EXPECT_EQ(std::string(dialog.result), "");
}

TEST_F(CompanyDialogsTest, TheDeletionDialogListsClosingsAndDeletesTheChosenOne) {
  // A folder is listed as a closing when it holds BIN\BlkData.bin. The dot in "2012.a" checks that
  // the name is not cut as if it had a file extension.
  tree.Write("Data/5560360793/2011/BIN/BlkData.bin");
  tree.Write("Data/5560360793/2012.a/BIN/BlkData.bin");
  tree.Write("Data/5560360793/Tom/BIN/Annat.bin");  // no closing file: not listed
  std::vector<std::string> before, after;
  // Each flag starts opposite to what is expected below, so a skipped step shows as a failure.
  bool deleteAtStart = true, deleteSelected = false, deleteAfter = true, rowsShow = false, buttonShows = false;
  const auto rowsOf = [](HWND dialog) {
    std::vector<std::string> rows;
    const HWND list = GetDlgItem(dialog, IDC_DELETE_LIST);
    for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      char text[100] = {};
      // LB_GETTEXT takes no buffer size; the row's text has to fit in `text`.
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      rows.push_back(text);
    }
    return rows;
  };
  script.Then([&](HWND dialog) {
    before = rowsOf(dialog);
    deleteAtStart = Enabled(dialog, IDC_DELETE_DELETE);
    // Row 1 is "2012.a", and choosing it is what enables the delete button.
    ClickRow(GetDlgItem(dialog, IDC_DELETE_LIST), 1);
  });
  script.Then([&](HWND dialog) {
    deleteSelected = Enabled(dialog, IDC_DELETE_DELETE);
    {
      const CWindowPicture picture(dialog, "fjolmar_delete_closing.png");
      rowsShow = picture.AnyDark(GetDlgItem(dialog, IDC_DELETE_LIST));
      buttonShows = picture.AnyDark(GetDlgItem(dialog, IDC_DELETE_DELETE));
    }
    driver.ClickDialogItem(dialog, IDC_DELETE_DELETE);
  });
  // Two boxes come between the click on delete and the next dialog step: the question, then the
  // receipt. Queued in another order, the steps would be given the wrong windows.
  Answer(1);  // Ja
  Answer(1);  // "Fjolmaret borttaget."
  script.Then([&](HWND dialog) {
    after = rowsOf(dialog);
    deleteAfter = Enabled(dialog, IDC_DELETE_DELETE);
    driver.ClickDialogItem(dialog, IDC_DELETE_CLOSE);
  });
  CDeleteDlg dialog;
  dialog.folder = "C:\\Data\\5560360793\\";
  dialog.DoModal();
  EXPECT_EQ(before, (std::vector<std::string>{"2011", "2012.a"})) << "listing order, by the whole names";
  EXPECT_FALSE(deleteAtStart);
  EXPECT_TRUE(deleteSelected);
  EXPECT_TRUE(rowsShow);
  EXPECT_TRUE(buttonShows);
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska fjolmaret '2012.a' tas bort?", "Fjolmaret borttaget."}));
  EXPECT_EQ(after, std::vector<std::string>{"2011"});
  // The deleted row takes the selection with it, so the button is disabled again although "2011"
  // is still listed.
  EXPECT_FALSE(deleteAfter);
  EXPECT_FALSE(tree.Exists("Data/5560360793/2012.a")) << "the row's own folder, extension and all, is deleted";
  EXPECT_TRUE(tree.Exists("Data/5560360793/2011/BIN/BlkData.bin"));
}

TEST_F(CompanyDialogsTest, WithoutWriteAccessTheCompanyListDeletesNothing) {
  // Takes back the standalone start that SetUp gave and clears the write access, the state in
  // which deletion must be refused.
  SetStandaloneStart(false);
  state.live.writeAccess = 0;
  int rows = 0, selected = -1;
  bool headerShows = false;
  script.Then([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_DELETE_LIST);
    rows = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    ClickRow(list, 0);
  });
  script.Then([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_DELETE_LIST);
    {
      const CWindowPicture picture(dialog, "fjolmar_delete_company.png");
      RECT listRect{};
      GetWindowRect(list, &listRect);
      // The header lies above the list: dark caption strokes just above its top edge.
      POINT above{listRect.left + 10, listRect.top - 6};
      // The list's rectangle is in screen coordinates, while the picture is read here without a
      // control, in the dialog's client coordinates.
      ScreenToClient(dialog, &above);
      // Scans up to 80 pixels along one row, 6 above the list, and stops at the first dark one.
      // Blue is not tested, so a dark blue caption counts too.
      for (int x = above.x; x < above.x + 80 && !headerShows; ++x) {
        const COLORREF pixel = picture.At(nullptr, x, above.y);
        headerShows = GetRValue(pixel) < 100 && GetGValue(pixel) < 100;
      }
    }
    selected = int(SendMessage(list, LB_GETCURSEL, 0, 0));
    driver.ClickDialogItem(dialog, IDC_DELETE_DELETE);  // refused: no question comes
  });
  script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
  CDeleteDlg dialog;
  dialog.folder = "C:\\Data\\";
  // In this mode `folder` is the data folder itself and the rows are its companies; in the test
  // above it was one company's folder and the rows its closings.
  dialog.mode = CDeleteDlg::kModeCompany;
  dialog.DoModal();
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(headerShows);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(tree.Exists("Data/5560360793/BOLAG.BIN"));
  EXPECT_TRUE(tree.Exists("Data/5566778899/BOLAG.BIN"));
  EXPECT_TRUE(tree.Exists("Data/5511223344/BOLAG.BIN"));
}

// Deletion stays inside the tree it deletes: a folder that is a link goes as the link, and what it points to is
// kept. A file that cannot be deleted is named, and the deletion is not reported as done.
TEST_F(CompanyDialogsTest, DeletionNeverFollowsALinkAndSaysWhatStayed) {
  tree.Write("Elsewhere/BlkData.bin", "elsewhere");
  tree.Write("Elsewhere/keep.txt", "keep");
  tree.Write("Data/5560360793/2013/Rapport.txt", "r");
  // The closing's BIN is itself a link, so the BlkData.bin seen through it really lies in
  // "Elsewhere". A deletion that walked through the link would empty that folder.
  std::filesystem::create_directory_symlink(tree.Host("Elsewhere"), tree.Host("Data/5560360793/2013/BIN"));
  tree.MakeFolder("Data/5566778899");
  // The same trap one level up: here the whole closing is a link inside a company folder.
  std::filesystem::create_directory_symlink(tree.Host("Elsewhere"), tree.Host("Data/5566778899/2012"));
  tree.Write("Data/5560360793/2014/BIN/BlkData.bin", "in use");
  tree.Write("Data/5560360793/2014/Rapport.txt", "r");

  Answer(1);  // Ja
  Answer(1);  // "Fjolmaret borttaget."
  // The second argument chooses what is deleted and how it is worded: true for a closing, false
  // for a company. The boxes open inside the call, so both answers are queued before it.
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2013\\", true));
  EXPECT_FALSE(tree.Exists("Data/5560360793/2013"));
  Answer(1);  // Ja
  Answer(1);  // "Företaget borttaget."
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5566778899\\", false));
  EXPECT_FALSE(tree.Exists("Data/5566778899"));
  EXPECT_EQ(ReadHost("Elsewhere/BlkData.bin"), "elsewhere");
  EXPECT_EQ(ReadHost("Elsewhere/keep.txt"), "keep");

  CFile inUse;
  // The open handle is what makes the deletion fail, so it must stay open through the call below
  // and is closed only afterwards.
  ASSERT_TRUE(inUse.Open("C:\\Data\\5560360793\\2014\\BIN\\BlkData.bin", CFile::modeRead | CFile::shareDenyNone));
  Answer(1);  // Ja
  Answer(1);  // what stayed
  EXPECT_FALSE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2014\\", true));
  inUse.Close();
  EXPECT_EQ(ReadHost("Data/5560360793/2014/BIN/BlkData.bin"), "in use");
  // The texts of all three deletions in the order they came, question and outcome in turn. The
  // last outcome gives the full path of the file that stayed, in place of the receipt.
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Ska fjolmaret '2013' tas bort?", "Fjolmaret borttaget.", "Ska företaget '5566778899' tas bort?",
                       "Företaget borttaget.", "Ska fjolmaret '2014' tas bort?",
                       "Kunde inte ta bort '" + tree.Host("Data/5560360793/2014/BIN/BlkData.bin") +
                           "'. Kontrollera att filen inte används av ett annat program."}));  // as the desktop shows it
}

}  // namespace
