#pragma once
// What the account-page tests share: a program start with a small chart of accounts, closing transactions in the
// program's store, page services that record what they are asked, a host window for the pages, and the answers
// to the message boxes the pages show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/transactions/transhanterare.h"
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

// The closing transactions of a test, in the program's store, which the chart's balances sum; emptied again
// when the test ends.
class CTestTransactions {
 public:
  CTestTransactions() {
    GetTransHanterare().Clear();
    previousSums_ = SetTransactionSums(&GetTransHanterare());
  }
  ~CTestTransactions() {
    GetTransHanterare().Clear();
    SetTransactionSums(previousSums_);
  }
  CTestTransactions(const CTestTransactions&) = delete;
  CTestTransactions& operator=(const CTestTransactions&) = delete;

  // A transaction of one row on the account, numbered next in its series; amounts in whole kronor, "" for none.
  void Add(int32_t account, const char* debit, const char* credit, bool internal = false,
           const char* text = "Bokslut") {
    CTransHanterare& store = GetTransHanterare();
    CTrans& transaction = store.NewTransaction();
    transaction.Datum = CPDate(2012, 12, 31);
    transaction.Text = text;
    if (internal) {
      transaction.Status = kTransNotBooked;
      transaction.VerNrBokEj = store.NextSeparateNumber(transaction.Id);
    }
    CTransRad row;
    row.TransId = transaction.Id;
    row.Konto = account;
    row.Debet = Amount(debit);
    row.Kredit = Amount(credit);
    transaction.Rows.push_back(row);
  }
  void Clear() { GetTransHanterare().Clear(); }

 private:
  ITransactionSums* previousSums_ = nullptr;
};

class CRecordingServices : public IAccountPageServices {
 public:
  bool IsTransactionBeingEdited() override { return editing; }
  void BookYearResult() override { ++booked; }
  void OpenAppendix(CBlkData&) override { ++opened; }
  int RunImportChoice(CWnd*) override {
    ++importRuns;
    return importChoice;
  }

  bool editing = false;
  int booked = 0;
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
    previousTracker = SetAppendixServices(&tracker);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetAppendixServices(previousTracker);
    SetAccountPageServices(previousServices);
    GetKontoHanterare().DeleteAllAccounts();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    ClosingTest::TearDown();
  }

  CRecordingServices services;
  CTestTransactions store;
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
  IAppendixServices* previousTracker = nullptr;
};

}  // namespace pagestest
