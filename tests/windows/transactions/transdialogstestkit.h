#pragma once
// What the closing-transaction window tests share: a program start with a closing, a small chart and a base chart
// of one account, the transaction store emptied around each test, answers to the create-account dialog, and
// helpers that build stored transactions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/file/bokfdata.h"
#include "closing/transactions/transhanterare.h"
#include "framework/shell/basedialog2.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/accounts/dialogs/kontoskapadlg.h"

namespace transdialogstest {

inline CNum2 Units(int units) { return CNum2(CNum(units)); }

inline CTransRad Line(int32_t account, int debit, int credit) {
  CTransRad row;
  row.Konto = account;
  if (debit) row.Debet = Units(debit);
  if (credit) row.Kredit = Units(credit);
  return row;
}

// A top-level window that holds a page as its view would.
inline constexpr UINT kTransTestHostTemplate = 29321;
inline const DialogTemplate kTransTestHost{int(kTransTestHostTemplate), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0,
                                           480, 310, "Sida", "MS Sans Serif", 8, {}};
inline const CDialogTemplateRegistration kTransTestHostRegistration("Fjolmar2012", kTransTestHost);

class CTransTestHost : public CBaseDialog2 {
 public:
  CTransTestHost() : CBaseDialog2(kTransTestHostTemplate, nullptr) {}
};

class TransDialogsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    state.live.signature = "EVA";
    closing.fiscalYearStart = CPDate(2012, 1, 1);
    closing.periodEnd = CPDate(2012, 12, 31);
    store.SetNumbering(CTransNumbering{});
    previousMapping = SetMappingClosing(&closing);
    closing.GetMappingTable().ParseBaseAccounts(
        "<Accounting><Accounts><Account><Id>4010</Id><Name>Inköp</Name></Account></Accounts></Accounting>");
    CKontoHanterare& chart = GetKontoHanterare();
    chart.DeleteAllAccounts();
    const struct {
      int32_t number;
      const char* name;
      int booked;
    } accounts[] = {{1930, "Bank", 1000}, {2440, "Leverantörsskulder", -300}, {2099, "Årets resultat", 0},
                    {3010, "Försäljning", 0}, {6110, "Kontorsmaterial", 0}, {8999, "Årets resultat", 0}};
    for (const auto& each : accounts) {
      CKonto* account = chart.FindOrAddAccount(each.number);
      account->name = each.name;
      account->baseAccount = each.number;
      if (each.booked) account->bookedBalance = Units(each.booked);
    }
    chart.SortAccounts();
    chart.InvalidateTotals();
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetMappingClosing(previousMapping);
    store.Clear();
    store.SetNumbering(std::nullopt);
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // A saved transaction of the rows.
  CTrans& Saved(std::vector<CTransRad> rows, const char* text = "Periodisering") {
    CTrans& transaction = store.NewTransaction();
    for (CTransRad& row : rows) row.TransId = transaction.Id;
    transaction.Rows = rows;
    transaction.Text = text;
    transaction.SparadDat = CPDate(2012, 12, 30);
    transaction.Stored = 1;
    store.RecalculateAll();
    return transaction;
  }
  const std::vector<std::string>& BoxTexts() const { return asked; }
  // The next box of the program is answered with its button of that number.
  void Answer(int button) { QueueBoxAnswer(script, driver, asked, button); }
  // The next modal loop runs the step.
  void Then(CModalScript::Step step) { script.Then(std::move(step)); }
  // Answers the create-account dialog, whose number field's text is kept in proposed: created, the name "Inköp"
  // and the base account 4010 are typed and OK ends it; else it is cancelled. Each field is typed in a step of
  // its own: the dialog's loop takes the keys after the step.
  void AnswerCreateDialog(bool created) {
    Then([this, created](HWND dialog) {
      char number[32] = {};
      GetWindowText(GetDlgItem(dialog, IDC_KSK_NUMBER), number, sizeof number);
      proposed.push_back(number);
      if (created) TypeInto(dialog, IDC_KSK_NAME, "Inköp");
      else driver.ClickDialogItem(dialog, IDCANCEL);
    });
    if (!created) return;
    Then([this](HWND dialog) { TypeInto(dialog, IDC_KSK_BASE, "4010"); });
    Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_KSK_OK); });
  }
  // Types over the field's text and leaves it with Tab.
  void TypeInto(HWND dialog, int id, const char* text) {
    const HWND field = GetDlgItem(dialog, id);
    ::SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
    driver.PressKey(VK_DELETE);
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
  }

  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  CTransHanterare& store = GetTransHanterare();
  std::vector<std::string> proposed;
  IMappingClosing* previousMapping = nullptr;
};

}  // namespace transdialogstest
