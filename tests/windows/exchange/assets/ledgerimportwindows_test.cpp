// The ledger import's windows as the user meets them (pictures looked at): the choice of appendices with its ticks,
// the command from the choice over the list of appendices it replaces to the source's answer, and the command
// offered only once both invoice forms are in the program.

#include <gtest/gtest.h>

#include <functional>

#include "closing/appendices/rowforms/blk006.h"
#include "closing/assetimport/ledgerimport.h"
#include "closing/document/file/bokfdata.h"
#include "framework/commands/framecommands.h"
#include "framework/dialogs/longtextdlg.h"
#include "platform/ui/input.h"
#include "tests/closing/assetimport/assetimportbench.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/exchange/assets/textcapture.h"
#include "windows/exchange/assets/importvendrodlg.h"
#include "windows/exchange/assets/ledgerimportcommand.h"
#include "windows/programlinks/accountingprograms.h"

namespace {

// The supplier-invoice form's import hooks, enough to be replaced by an import.
class CPayablesStandIn : public CBlkData2 {
  DECLARE_DYNCREATE(CPayablesStandIn)
 public:
  void SetInvoiceImportLocked(bool lock) override { locked = lock; }
  bool IsInvoiceImportLocked() override { return locked; }
  bool locked = false;
};
IMPLEMENT_DYNCREATE(CPayablesStandIn, CBlkData2)

class LedgerImportWindowsTest : public AssetImportBench {
 protected:
  void SetUp() override {
    AssetImportBench::SetUp();
    previous006_ = SetFormClass(kCustomerLedgerFormType, RUNTIME_CLASS(CBlk006));
    previous031_ = SetFormClass(kSupplierLedgerFormType, RUNTIME_CLASS(CPayablesStandIn));
    AddAccount(1510, "Kundfordringar", "0");
    AddAccount(2440, "Leverantörsskulder", "0");
    receivables = &Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
    payables = &Node(kMainAppendixType, 1, "Leverantörsskulder", {kSuppliers});
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetFormClass(kCustomerLedgerFormType, previous006_);
    SetFormClass(kSupplierLedgerFormType, previous031_);
    AssetImportBench::TearDown();
  }
  static CImportVendroDlg& Choice(HWND dialog) {
    return *dynamic_cast<CImportVendroDlg*>(CWnd::FromHandlePermanent(dialog));
  }
  // An appendix as an earlier import left it.
  void Imported(int formType, CBilageNodeInfo* main, const char* title) {
    CBlkData2* form = CreateImportAppendix(formType, title, formType == kCustomerLedgerFormType ? "006" : "031", main);
    ASSERT_NE(form, nullptr);
    form->SetInvoiceImportLocked(true);
  }
  int Count(int formType) const {
    int count = 0;
    CBilageTreeNodePtrList& list = GetBilageTreeList();
    for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node)) count += node->formType == formType;
    return count;
  }

  CBilageNodeInfo* receivables = nullptr;
  CBilageNodeInfo* payables = nullptr;

 private:
  const CRuntimeClass* previous006_ = nullptr;
  const CRuntimeClass* previous031_ = nullptr;
};

TEST_F(LedgerImportWindowsTest, ChoiceTicksBothAndHandsBackWhatTheUserLeftTicked) {
  CImportVendroDlg dialog;
  script.Then([this](HWND shown) {
    CAppendixCheckList& list = Choice(shown).GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0), "Kundfordringar m momsspec");
    EXPECT_EQ(list.GetItemText(1), "Leverantörsskuld m momsspec");
    EXPECT_TRUE(list.IsChecked(0) && list.IsChecked(1));
    {
      const CWindowPicture picture(shown, "ledger_import_choice.png");
      EXPECT_TRUE(picture.Written());
      EXPECT_TRUE(picture.AnyDark(GetDlgItem(shown, IDC_IMPORT_VENDRO_LIST)));
      EXPECT_TRUE(picture.AnyDark(GetDlgItem(shown, IDC_IMPORT_VENDRO_OK)));
    }
    list.SetFocus();
    list.SetCurSel(0);
    driver.PressKey(VK_SPACE);
    driver.ClickDialogItem(shown, IDC_IMPORT_VENDRO_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.customers);
  EXPECT_TRUE(dialog.suppliers);
  CImportVendroDlg escaped;
  script.Then([this](HWND) { driver.PressKey(VK_ESCAPE); });
  EXPECT_EQ(escaped.DoModal(), IDCANCEL);
}

TEST_F(LedgerImportWindowsTest, CommandListsOnlyTheTickedKindAndKeepsEverythingWhenTheSourceFails) {
  Imported(kCustomerLedgerFormType, receivables, kCustomerLedgerTitle);
  Imported(kSupplierLedgerFormType, payables, kSupplierLedgerTitle);
  closing.accountingProgram = CInt(kProgramMivox);
  const ProgramPresence previous = SetMivoxPresence([] { return false; });
  // Declined: nothing changes.
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_IMPORT_VENDRO_OK); });
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_LONGTEXT_CANCEL); });
  OnImportLedgers(nullptr);
  EXPECT_EQ(Count(kCustomerLedgerFormType) + Count(kSupplierLedgerFormType), 2);
  // Suppliers only, accepted: the list names the supplier appendix alone; without the small-business program's
  // library the company cannot be chosen and the user is told.
  std::string listed;
  script.Then([this](HWND dialog) {
    Choice(dialog).GetList().SetCurSel(0);
    Choice(dialog).GetList().ToggleByUser(0);
    driver.ClickDialogItem(dialog, IDC_IMPORT_VENDRO_OK);
  });
  script.Then([this, &listed](HWND dialog) {
    CTextCapture capture;
    dynamic_cast<CMLTextDlg*>(CWnd::FromHandlePermanent(dialog))->PrintWithContext(capture);
    listed = capture.text;
    driver.ClickDialogItem(dialog, IDC_LONGTEXT_OK);
  });
  AnswerBox();
  OnImportLedgers(nullptr);
  EXPECT_NE(listed.find("Leverantörsskuld m momsspec"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Kundfordringar m momsspec"), std::string::npos) << listed;
  EXPECT_EQ(asked, std::vector<std::string>{"Importen från Zelko Mivox avbröts"});
  EXPECT_EQ(Count(kCustomerLedgerFormType) + Count(kSupplierLedgerFormType), 2);
  SetMivoxPresence(previous);
}

// Cancelled, or left with neither appendix ticked, the choice ends the command: no list of appendices to replace,
// no accounting program asked, no import started (an unanswered window would stall the script).
TEST_F(LedgerImportWindowsTest, CancelOrNeitherTickedEndsTheCommand) {
  Imported(kCustomerLedgerFormType, receivables, kCustomerLedgerTitle);
  Imported(kSupplierLedgerFormType, payables, kSupplierLedgerTitle);
  const ProgramPresence previous = SetMivoxPresence([] { return false; });
  const struct {
    const char* how;
    int program;
    std::function<void(HWND)> answer;
  } cases[] = {
      {"Escape", kProgramMivox, [this](HWND) { driver.PressKey(VK_ESCAPE); }},
      {"neither ticked", kProgramMivox,
       [this](HWND dialog) {
         CAppendixCheckList& list = Choice(dialog).GetList();
         list.ToggleByUser(0);
         list.ToggleByUser(1);
         EXPECT_FALSE(Choice(dialog).customers || Choice(dialog).suppliers);
         driver.ClickDialogItem(dialog, IDC_IMPORT_VENDRO_OK);
       }},
      {"neither ticked, no program yet", kProgramNone,
       [this](HWND dialog) {
         Choice(dialog).GetList().ToggleByUser(0);
         Choice(dialog).GetList().ToggleByUser(1);
         driver.ClickDialogItem(dialog, IDC_IMPORT_VENDRO_OK);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    closing.accountingProgram = CInt(c.program);
    script.Then(c.answer);
    OnImportLedgers(nullptr);
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_EQ(script.StallCount(), 0) << "a further window waited after the choice";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(int(closing.accountingProgram), c.program);
    EXPECT_EQ(Count(kCustomerLedgerFormType) + Count(kSupplierLedgerFormType), 2);
  }
  SetMivoxPresence(previous);
}

TEST_F(LedgerImportWindowsTest, CommandIsOfferedOnceBothInvoiceFormsAreThere) {
  CFrameCommandTable table;
  RegisterLedgerImportCommands(table);
  const CFrameCommand* command = table.Find(kCmdImportLedgers);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->rule, uint32_t(kRuleProgram));
  ASSERT_TRUE(command->offered);
  EXPECT_TRUE(command->offered());
  const CRuntimeClass* previous = SetFormClass(kSupplierLedgerFormType, nullptr);
  EXPECT_FALSE(command->offered());
  SetFormClass(kSupplierLedgerFormType, previous);
}

}  // namespace
