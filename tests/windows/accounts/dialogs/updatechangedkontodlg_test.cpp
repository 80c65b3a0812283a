// The changed-accounts dialog: its rows with what changed in red, "Godkänn alla" with its progress texts and cut
// names, "Kontrollera" followed by "Godkänn alla" in the first create dialog, and a cancelled check that puts the
// chart back exactly.

#include "windows/accounts/dialogs/updatechangedkontodlg.h"

#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/dialogs/accountdialogtestkit.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/dialogs/updatechangedlistbox.h"

namespace accountdialogtest {
namespace {

const char kReminder[] =
    "Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär importen är klar, gå in under "
    "Arbeta med - Start - Kopplingstabell och välj Gå till nästa okopplade.";

CNum2 Amount(int kronor) { return CNum2(CNum(kronor)); }

// Text strokes are smoothed: a red stroke is strongly red rather than pure red.
bool IsRed(COLORREF pixel) { return GetRValue(pixel) > 180 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90; }

// Amounts are grouped with the program's hard blank; the expectations write a blank.
std::string Plain(CString text) {
  text.Replace("\xA0", " ");
  return text.c_str();
}

class CFakeImport : public IImportedAccounts {
 public:
  const CImportedAccount* GetRecord(int index) override {
    return index >= 0 && index < int(records.size()) ? &records[size_t(index)] : nullptr;
  }
  void ProposeBaseAccounts() override { ++proposals; }

  std::vector<CImportedAccount> records;
  int proposals = 0;
};

// Keeps the progress texts it shows.
class CRecordingDlg : public CUpdateChangedKontoDlg {
 public:
  using CUpdateChangedKontoDlg::CUpdateChangedKontoDlg;
  std::vector<std::string> progress;

 protected:
  void ShowProgress(const CString& text) override {
    progress.push_back(text.c_str());
    CUpdateChangedKontoDlg::ShowProgress(text);
  }
};

class UpdateChangedTest : public AccountDialogTest {
 protected:
  CImportedAccount& Record(int32_t number, const char* name, int kronor) {
    CImportedAccount record;
    record.number = number;
    record.name = name;
    record.bookedBalance = Amount(kronor);
    record.budget = CKonto::EmptyAmount();
    record.previousYearBalance = CKonto::EmptyAmount();
    import.records.push_back(record);
    return import.records.back();
  }
  // Every account of the chart as one line, so that two charts compare whole.
  static std::vector<std::string> ChartLines() {
    std::vector<CKonto> accounts;
    GetKontoHanterare().CopyAccountsTo(accounts);
    std::vector<std::string> lines;
    for (const CKonto& a : accounts)
      lines.push_back(std::to_string(a.number) + "|" + a.name.c_str() + "|" + Plain(a.bookedBalance.GetText(1, 1, 1)) +
                      "|" + std::to_string(a.baseAccount) + "|" + Plain(a.budget.GetText(1, 1, 1)));
    return lines;
  }

  CFakeImport import;
};

TEST_F(UpdateChangedTest, RowsShowOldAndNewBalancesWithWhatChangedInRed) {
  AddAccount(1910, "Kassa", 1910).bookedBalance = Amount(1000);
  AddAccount(1930, "Bank", 1930).bookedBalance = Amount(2000);
  AddAccount(2010, "Eget kapital").bookedBalance = Amount(-500);
  Record(1940, "Sparkonto", 1500);
  Record(1910, "Kassa", 1000);
  Record(1930, "Bank & Giro", 2500);
  Record(2010, "Eget kapital", -500);
  const std::vector<int32_t> rows = {0, 1, 2, 3};
  const std::vector<uint32_t> flags = {kImportNewAccount, kImportPreviousYearChanged,
                                       kImportNameChanged | kImportBalanceChanged, kImportBudgetChanged};
  struct Expected {
    const char* text;
    bool red[4];
  };
  const Expected expected[] = {
      {"1940\tSparkonto\tNytt Konto\t1 500,00", {true, true, true, false}},
      {"1910\tKassa\t1 000,00\t1 000,00", {false, false, false, true}},
      {"1930\tBank & Giro\t2 000,00\t2 500,00", {false, true, true, false}},
      {"2010\tEget kapital\t-500,00\t-500,00", {false, false, false, false}},
  };
  const std::string path = SnapshotPath("updatechangedkontodlg.png");
  std::vector<std::string> texts;
  std::vector<std::vector<bool>> red;
  CRecordingDlg dialog(import, rows, flags, true);
  InDialog([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_UC_LIST);
    const CWindowPicture picture(window, path);
    EXPECT_TRUE(picture.Written());
    for (int row = 0; row < 4; ++row) {
      uint32_t rowFlags = 0;
      texts.push_back(Plain(dialog.GetRowText(row, &rowFlags)));
      RECT item{};
      SendMessage(list, LB_GETITEMRECT, WPARAM(row), LPARAM(&item));
      std::vector<bool> rowRed;
      for (int heading : {IDC_UC_NUMBER_HEADING, IDC_UC_NAME_HEADING, IDC_UC_OLD_HEADING, IDC_UC_NEW_HEADING}) {
        RECT column{};
        GetWindowRect(GetDlgItem(window, heading), &column);
        POINT corners[2] = {{column.left, 0}, {column.right, 0}};
        ScreenToClient(list, &corners[0]);
        ScreenToClient(list, &corners[1]);
        bool anyRed = false;
        for (int y = item.top; y < item.bottom; ++y)
          for (int x = std::max(0, int(corners[0].x)); x < corners[1].x; ++x)
            anyRed = anyRed || IsRed(picture.At(list, x, y));
        rowRed.push_back(anyRed);
      }
      red.push_back(rowRed);
    }
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(texts[size_t(row)], expected[row].text);
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(red[size_t(row)][size_t(column)], expected[row].red[column]) << "column " << column;
  }
  EXPECT_EQ(GetKontoHanterare().GetAccountName(1930), CString("Bank")) << "Cancel changes nothing";
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(UpdateChangedTest, RowTextOutOfRangeOrWithoutRecordIsEmpty) {
  Record(1940, "Sparkonto", 1);
  const std::vector<int32_t> rows = {0, 7};
  const std::vector<uint32_t> flags = {kImportNewAccount, kImportNewAccount};
  CUpdateChangedKontoDlg dialog(import, rows, flags, false);
  for (const int row : {-1, 1, 2}) {
    uint32_t rowFlags = 99;
    EXPECT_TRUE(dialog.GetRowText(row, &rowFlags).IsEmpty()) << row;
    EXPECT_EQ(rowFlags, 0u) << row;
  }
}

TEST_F(UpdateChangedTest, ApproveAllAddsEveryAccountWithProgressAndTheReminder) {
  AddAccount(1910, "Kassa", 1910).bookedBalance = Amount(100);
  const std::string longName(60, 'x');
  Record(1940, "Sparkonto", 1500).baseAccount = 1930;
  Record(1950, longName.c_str(), 20);
  Record(1910, "Kassa och växel", 300);
  const std::vector<int32_t> rows = {0, 1, 2};
  const std::vector<uint32_t> flags = {kImportNewAccount, kImportNewAccount, kImportNameChanged | kImportBalanceChanged};
  InDialog([&](HWND window) { driver.ClickDialogItem(window, IDC_UC_APPROVE_ALL); });
  AnswerBox(1);
  CRecordingDlg dialog(import, rows, flags, false);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(asked, (std::vector<std::string>{kReminder}));
  EXPECT_EQ(dialog.progress,
            (std::vector<std::string>{"Importerar konto: 1940 Sparkonto", "Importerar konto: 1950 " + longName,
                                      "Importerar konto: 1910 Kassa och växel", "Uppdaterar kontoplanen."}));
  EXPECT_EQ(import.proposals, 1);
  EXPECT_EQ(ChartLines(), (std::vector<std::string>{"1910|Kassa och växel|300,00|1910|", "1940|Sparkonto|1 500,00|1930|",
                                                    "1950|" + longName.substr(0, 50) + "|20,00|0|"}));
  EXPECT_TRUE(closing.IsModified());
}

TEST_F(UpdateChangedTest, CheckThenApproveAllInTheFirstCreateDialogAddsTheRestWithoutDialogs) {
  Record(1940, "Sparkonto", 1500).baseAccount = 1930;
  Record(1950, "Valutakonto", 20).baseAccount = 1930;
  const std::vector<int32_t> rows = {0, 1};
  const std::vector<uint32_t> flags = {kImportNewAccount, kImportNewAccount};
  std::string number, name, base;
  bool approveShown = false;
  InDialog([&](HWND window) { driver.ClickDialogItem(window, IDC_UC_CHECK); });
  InDialog([&](HWND create) {
    number = Text(create, 1820);
    name = Text(create, 1821);
    base = Text(create, 1961);
    approveShown = IsWindowVisible(GetDlgItem(create, kResultApproveAll)) != 0;
    driver.ClickDialogItem(create, kResultApproveAll);
  });
  AnswerBox(1);
  CRecordingDlg dialog(import, rows, flags, false);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(number, "1940");
  EXPECT_EQ(name, "Sparkonto");
  EXPECT_EQ(base, "") << "no proposal for an imported account";
  EXPECT_TRUE(approveShown);
  EXPECT_EQ(asked, (std::vector<std::string>{kReminder}));
  EXPECT_EQ(ChartLines(),
            (std::vector<std::string>{"1940|Sparkonto|1 500,00|1930|", "1950|Valutakonto|20,00|1930|"}));
}

// The chart before the check comes back whole, the account already updated in this run included; the dialog ends
// as cancelled, so that the import does not count as done.
TEST_F(UpdateChangedTest, CancelledCreateAnsweredWithInterruptRestoresTheChartExactly) {
  CKonto& cash = AddAccount(1910, "Kassa", 1910);
  cash.bookedBalance = Amount(100);
  cash.budget = Amount(50);
  AddAccount(1930, "Bank", 1930).bookedBalance = Amount(200);
  const std::vector<std::string> before = ChartLines();
  Record(1910, "Kassa ny", 999);
  Record(1940, "Sparkonto", 1500);
  const std::vector<int32_t> rows = {0, 1};
  const std::vector<uint32_t> flags = {kImportNameChanged | kImportBalanceChanged, kImportNewAccount};
  InDialog([&](HWND window) { driver.ClickDialogItem(window, IDC_UC_CHECK); });
  InDialog([&](HWND create) { driver.ClickDialogItem(create, IDCANCEL); });
  AnswerBox(1);  // "&Ja - avbryt"
  CRecordingDlg dialog(import, rows, flags, false);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(asked, (std::vector<std::string>{"Är du säker på att du vill avbryta inläsningen av kontoplanen?"}));
  EXPECT_EQ(dialog.progress, (std::vector<std::string>{"Återställer kontoplanen."}));
  EXPECT_EQ(ChartLines(), before);
}

TEST_F(UpdateChangedTest, CancelledCreateCanBeRetriedOrSkipped) {
  Record(1940, "Sparkonto", 1500);
  Record(1950, "Valutakonto", 20);
  const std::vector<int32_t> rows = {0, 1};
  const std::vector<uint32_t> flags = {kImportNewAccount, kImportNewAccount};
  InDialog([&](HWND window) { driver.ClickDialogItem(window, IDC_UC_CHECK); });
  InDialog([&](HWND create) { driver.ClickDialogItem(create, IDCANCEL); });
  AnswerBox(2);  // try again: the same account's dialog
  std::string retried;
  InDialog([&](HWND create) {
    retried = Text(create, 1820);
    driver.ClickDialogItem(create, IDCANCEL);
  });
  AnswerBox(3);  // go on with the next
  InDialog([&](HWND create) { driver.ClickDialogItem(create, kResultApproveAll); });
  AnswerBox(1);  // the reminder
  CRecordingDlg dialog(import, rows, flags, false);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(retried, "1940");
  EXPECT_EQ(ChartLines(), (std::vector<std::string>{"1950|Valutakonto|20,00|0|"}));
}

}  // namespace
}  // namespace accountdialogtest
