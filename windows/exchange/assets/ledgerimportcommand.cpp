#include "windows/exchange/assets/ledgerimportcommand.h"

#include <cstdlib>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/settings/startstate.h"
#include "framework/commands/framecommands.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/longtextdlg.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/print/logmessage.h"
#include "framework/services/versioninfo.h"
#include "framework/shell/appmainframe.h"
#include "framework/values/format.h"
#include "platform/appfw/waitcursor.h"
#include "platform/appfw/winapp.h"
#include "windows/exchange/assets/importvendrodlg.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/fjolmarvendroapi.h"
#include "windows/programlinks/mivoxdatabase.h"
#include "windows/programlinks/selectaccountingprgdlg.h"
#include "windows/programlinks/vendraexchange.h"

namespace {

constexpr UINT kLedgerRemovalHelpId = 33153;
// The variant of the desktop program that has no customer or supplier ledgers.
constexpr int kVendraVariantWithoutLedgers = 5;

// The framework's progress dialog over the main window.
class CAbortDlgProgress : public CLedgerImportProgress {
 public:
  void Open(const CString& text) override {
    dialog_.Open(IDD_ABORT, AfxGetMainWnd());
    dialog_.SetMessage(IDC_ABORT_MESSAGE, text);
  }
  bool CheckCancel() override { return dialog_.CheckCancel(); }
  void Close() override { dialog_.Close(true); }

 private:
  CAbortDlg dialog_;
};

// "4.4.0.12" and the like as major and minor; a missing version is older than any.
bool IsVersionBelow(const CString& version, int major, int minor) {
  char* rest = nullptr;
  const long first = std::strtol(version.c_str(), &rest, 10);
  const long second = rest && *rest == '.' ? std::strtol(rest + 1, nullptr, 10) : 0;
  return first < major || (first == major && second < minor);
}

bool IsLedgerAppendix(CBlkData2& form, int formType, bool customers, bool suppliers) {
  const bool ofKind = (customers && formType == kCustomerLedgerFormType) ||
                      (suppliers && formType == kSupplierLedgerFormType);
  return ofKind && form.IsInvoiceImportLocked();
}

bool EnsureAccountingProgram(CWnd* frame, CBokfData& closing) {
  if (int(closing.accountingProgram) != kProgramNone) return true;
  CSelectAccountingPrgDlg dialog(frame);
  return dialog.DoModal() == IDOK;
}

}  // namespace

CGetInvoicesFromVendro::CGetInvoicesFromVendro(const CString& companyFolder, bool importCustomers,
                                               bool importSuppliers)
    : CGetInvoicesFromAccounting(importCustomers, importSuppliers),
      api_(std::make_unique<CFjolmarVendroAPI>(companyFolder.c_str(), true)) {}

CGetInvoicesFromVendro::~CGetInvoicesFromVendro() = default;

bool CGetInvoicesFromVendro::GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) {
  CWaitCursor wait;
  return api_->ReadCustomerInvoices(invoices);
}

bool CGetInvoicesFromVendro::GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) {
  CWaitCursor wait;
  return api_->ReadSupplierInvoices(invoices);
}

CGetInvoicesFromMivox::CGetInvoicesFromMivox(bool importCustomers, bool importSuppliers)
    : CGetInvoicesFromMivox(std::make_unique<CMivoxDatabase>(), importCustomers, importSuppliers) {}

CGetInvoicesFromMivox::CGetInvoicesFromMivox(std::unique_ptr<CMivoxDatabase> database, bool importCustomers,
                                             bool importSuppliers)
    : CGetInvoicesFromAccounting(importCustomers, importSuppliers), database_(std::move(database)) {}

CGetInvoicesFromMivox::~CGetInvoicesFromMivox() = default;

bool CGetInvoicesFromMivox::GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) {
  return database_->GetCustomerInvoices(invoices);
}

bool CGetInvoicesFromMivox::GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) {
  return database_->GetSupplierInvoices(invoices);
}

bool CGetInvoicesFromMivox::Open(CString& errorText) {
  if (database_->SelectCompany()) return true;
  errorText = "Importen från Zelko Mivox avbröts";
  return false;
}

// The desktop program the ledgers come from: the one installed here in a standalone start, the one the
// client-handler product named in its start parameters otherwise.
namespace {
CString LedgerVendraExePath() {
  return IsStandaloneStart() ? GetVendraExePath() : GetCurrentCompanyData().accountingExe.GetString();
}
}  // namespace

bool CheckVendraLedgerVersion() {
  const CString program = LedgerVendraExePath();
  const CString version = GetVersionString(program, "FileVersion");
  if (CFjolmarVendroAPI(program, false).GetVariant() == kVendraVariantWithoutLedgers) {
    PMessageBoxWarning("Funktionen import av kund- och levreskontra från Zelko Vendra stöds inte av Zelko Vendra "
                       "200.",
                       "OK");
    return false;
  }
  if (!IsVersionBelow(version, 4, 4)) return true;
  PMessageBoxWarning("Funktionen kund- och levreskontra från Zelko Vendra kräver version 4.4 eller senare av Zelko "
                     "Vendra.",
                     "OK");
  return false;
}

bool ConfirmLedgerAppendixRemoval(bool customers, bool suppliers) {
  CLogMessage list;
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    auto* form = node->origin == kOriginForm ? dynamic_cast<CBlkData2*>(node->GetForm()) : nullptr;
    if (form && IsLedgerAppendix(*form, node->formType, customers, suppliers))
      list.Add(Format("%s %s", form->GetAppendixNumberText(), form->GetTitleText()));
  }
  if (list.IsEmpty()) return true;
  list.title = "Zelko Fjolmar";
  list.SetText("Bilagor som kommer att tas bort vid import från Zelko Vendra/Mivox");
  return list.ShowDialogEx(IDD_LONGTEXT_IMPORT, kLedgerRemovalHelpId, -1, 0, -1, 11) == IDOK;
}

void RunLedgerImport(CGetInvoicesFromAccounting& source) {
  CAbortDlgProgress progress;
  CString errorText;
  if (!ImportLedgersFromProgram(source, progress, errorText)) PMessageBoxWarning(errorText, "OK");
}

void OnImportLedgers(CWnd* frame) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  if (int(closing->accountingProgram) == kProgramVendra && !CheckVendraLedgerVersion()) return;
  CImportVendroDlg dialog(frame);
  // Neither appendix ticked is nothing to import: the command ends as if cancelled.
  if (dialog.DoModal() != IDOK || (!dialog.customers && !dialog.suppliers)) return;
  if (!ConfirmLedgerAppendixRemoval(dialog.customers, dialog.suppliers)) return;
  if (!EnsureAccountingProgram(frame, *closing)) return;
  switch (int(closing->accountingProgram)) {
    case kProgramMivox: {
      CGetInvoicesFromMivox source(dialog.customers, dialog.suppliers);
      RunLedgerImport(source);
      return;
    }
    case kProgramVendra: {
      CString program, company;
      if (!CheckVendraLedgerVersion() || !LocateVendraCompany(program, company, CString())) return;
      CGetInvoicesFromVendro source(company, dialog.customers, dialog.suppliers);
      RunLedgerImport(source);
      return;
    }
    default: return;
  }
}

void RegisterLedgerImportCommands(CFrameCommandTable& table) {
  table.Add(
      kCmdImportLedgers, kRuleProgram, [](IFrameCommandHost& host) { OnImportLedgers(&host.Frame()); },
      AreLedgerImportFormsPresent);
}
