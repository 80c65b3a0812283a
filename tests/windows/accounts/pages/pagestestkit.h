#pragma once
// What the account-page tests share: a program start with a small chart of accounts, a closing-transaction store
// and page services that record what they are asked, a host window for the pages, and the answers to the
// message boxes the pages show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/appendixservices.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/shell/basedialog2.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/closingfixture.h"
#include "windows/accounts/pages/accountpageservices.h"

namespace pagestest {

// One account of a test chart; amounts in whole kronor, "" for empty.
struct AccountRow {
  int32_t number;
  const char* name;
  const char* booked = "";
  const char* budget = "";
  const char* previous = "";
  int32_t baseAccount = 0;
  int32_t creditBaseAccount = 0;
  int32_t status = 0;
};

inline CNum2 Amount(const char* text) {
  CNum2 amount;
  if (!text || !*text) amount.SetNull();
  else amount.SetText(text, '.', 0);
  return amount;
}

inline void FillChart(const std::vector<AccountRow>& rows) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.DeleteAllAccounts();
  for (const AccountRow& row : rows) {
    CKonto* account = chart.FindOrAddAccount(row.number);
    account->name = row.name;
    account->bookedBalance = Amount(row.booked);
    account->budget = Amount(row.budget);
    account->previousYearBalance = Amount(row.previous);
    account->baseAccount = row.baseAccount;
    account->creditBaseAccount = row.creditBaseAccount;
    account->status = row.status;
  }
  chart.InvalidateTotals();
}

inline std::vector<int32_t> ChartNumbers() {
  std::vector<int32_t> numbers;
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) numbers.push_back(chart.GetAccountAt(i)->number);
  return numbers;
}

// The closing transactions of a test: the rows are summed per account as the store sums them.
class CFakeTransactions : public IClosingTransactions {
 public:
  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override {
    debit.SetNull();
    credit.SetNull();
    for (const CClosingTransaction& transaction : transactions)
      for (const CClosingTransactionRow& row : transaction.rows)
        if (row.account == account) {
          CNum::Add(debit, row.debit, debit);
          CNum::Add(credit, row.credit, credit);
        }
    if (debit.HasValue() && debit.GetRaw() == 0) debit.SetNull();
    if (credit.HasValue() && credit.GetRaw() == 0) credit.SetNull();
  }
  int GetTransCount() const override { return int(transactions.size()); }
  const CClosingTransaction* GetAt(int index) const override { return &transactions[size_t(index)]; }
  int NextTransNumber() const override {
    int highest = 0;
    for (const CClosingTransaction& t : transactions) highest = std::max(highest, t.number);
    return highest + 1;
  }
  int NextExportNumber() const override {
    int highest = 0;
    for (const CClosingTransaction& t : transactions)
      if (t.IsInternal()) highest = std::max(highest, t.internalNumber);
    return highest + 1;
  }
  // A transaction of one row on the account; amounts in whole kronor, "" for none.
  void Add(int32_t account, const char* debit, const char* credit, bool internal = false, const char* text = "Bokslut") {
    CClosingTransaction transaction;
    transaction.date = CPDate(2012, 12, 31);
    transaction.text = text;
    transaction.status = internal ? 1 : 0;
    transaction.number = int(transactions.size()) + 1;
    transaction.internalNumber = internal ? int(transactions.size()) + 1 : 0;
    transaction.rows.push_back({account, Amount(debit), Amount(credit)});
    transactions.push_back(transaction);
  }
  std::vector<CClosingTransaction> transactions;
};

class CRecordingServices : public IAccountPageServices {
 public:
  bool IsTransactionBeingEdited() override { return editing; }
  void BookYearResult() override { ++booked; }
  bool RunCreateAccountDialog(CWnd*, CAccountDialogFields& fields) override {
    ++createRuns;
    fields = created;
    return createOk;
  }
  bool RunChangeAccountDialog(CWnd*, const CKonto& account, bool, CAccountDialogFields& fields) override {
    changedNumber = account.number;
    fields = changed;
    return changeOk;
  }
  void OpenAppendix(CBlkData&) override { ++opened; }
  int RunImportChoice(CWnd*) override {
    ++importRuns;
    return importChoice;
  }

  bool editing = false;
  int booked = 0;
  int createRuns = 0;
  bool createOk = false;
  CAccountDialogFields created;
  bool changeOk = false;
  int32_t changedNumber = 0;
  CAccountDialogFields changed;
  int opened = 0;
  int importRuns = 0;
  int importChoice = 2;
};

class CTrackerSpy : public IAppendixServices {
 public:
  void ShowAccountInTracker(int32_t account) override { shown.push_back(account); }
  std::vector<int32_t> shown;
};

// A top-level window that holds a page as the page view would.
inline constexpr UINT kHostTemplate = 29301;
class CPageHost : public CBaseDialog2 {
 public:
  CPageHost() : CBaseDialog2(kHostTemplate, nullptr) {}
};

class AccountPagesTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    previousServices = SetAccountPageServices(&services);
    previousStore = SetClosingTransactions(&store);
    previousTracker = SetAppendixServices(&tracker);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetAppendixServices(previousTracker);
    SetClosingTransactions(previousStore);
    SetAccountPageServices(previousServices);
    GetKontoHanterare().DeleteAllAccounts();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    ClosingTest::TearDown();
  }

  CRecordingServices services;
  CFakeTransactions store;
  CTrackerSpy tracker;
  // The next message box is answered with its button of that number; its text is kept in asked.
  void Answer(int button) {
    script.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  // Clicks a data cell of a grid, which opens its edit.
  void ClickCell(CPGrid& grid, int row, int col) {
    POINT point = grid.GetCellRect(row + 1, col + 1).CenterPoint();
    ClientToScreen(grid.m_hWnd, &point);
    driver.ClickAt(point);
  }
  // Script steps: click the cell, type the text and leave the cell with Tab.
  void TypeIntoCell(CPGrid& grid, int row, int col, const char* text) {
    script.Then([this, &grid, row, col](HWND) { ClickCell(grid, row, col); });
    script.Then([this, text](HWND) { driver.TypeText(text); });
    script.Then([this](HWND) { driver.PressKey(VK_TAB); });
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
  CUiDriver driver;
  IAccountPageServices* previousServices = nullptr;
  IClosingTransactions* previousStore = nullptr;
  IAppendixServices* previousTracker = nullptr;
};

}  // namespace pagestest
