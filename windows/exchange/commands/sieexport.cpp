#include "windows/exchange/commands/sieexport.h"

#include <utility>

#include "closing/checks/ccheck.h"
#include "closing/checks/transactionchecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/transactions/transhanterare.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/shell/dialogview.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/sie/siebalancescommand.h"
#include "windows/transactions/transdialogview.h"

namespace {

using VoucherChecks = CHook<CVoucherExportChecks, struct VoucherChecksTag>;

// What differs between the two kinds of file.
struct CSieExportKind {
  const char* fileName;
  const char* pattern;
  const char* extension;
  const char* title;
  int kind;
};
constexpr CSieExportKind kSieVoucherExport{"BokOrder.si", "*.si", ".si", "Export av Bokföringsorder",
                                           kExportSieOrders};
constexpr CSieExportKind kSieBalanceExport{"Fjolmar.se", "*.se", ".se", "Export av SIE, kontoplan med saldo",
                                           kExportSieBalances};

constexpr char kSieNothingToExport[] = "Det finns inga transaktioner att exportera. Exporten avbryts.";
constexpr char kSieReadOnlyQuestion[] =
    "Fjolmaret är skrivskyddat. Bokföringsorder kommer inte att kunna markeras som exporterade. Ska export göras?";

// The chosen file; empty when the user cancelled. A name typed without an extension gets the kind's.
CString ChooseSieExportFile(CWnd* parent, const CSieExportKind& kind, bool vouchers) {
  const CString filter = Format("SIE-filer (%s)|%s|Alla filer (*.*)|*.*||", kind.pattern, kind.pattern);
  CPFileDialog dialog(FALSE, kind.pattern, kind.fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent,
                      GetSieStoreFolder(!vouchers));
  dialog.SetTitle(kind.title);
  if (dialog.DoModal() != IDOK) return CString();
  CString path = dialog.GetPathName();
  const int slash = path.ReverseFind('\\');
  if (path.Find('.', slash + 1) < 0) path += kind.extension;
  return path;
}

// The closing's record of its last voucher export to a file: today and the user who made it.
void StampSieExport(CBokfData& closing) {
  closing.statusTexts[kStatusSieExportDate] = CPDate::Today().GetTextFullYear('-');
  closing.statusTexts[kStatusSieExportDate + 1] = GetCurrentCompanyData().signature.GetString();
  closing.SetModified(true);
}

// The writer raises the file layer's exception when the disk is full: a failure like any other, and the part
// written is removed so that nobody takes it for an export.
// The file, or its removal and the reason: a full disk says so, any other failure ends the export in general words.
bool WriteSieExportFile(const CString& path, int kind) {
  bool written = false;
  bool diskFull = false;
  try {
    written = CExpSIE().Export(path, kind);
  } catch (const CFileException& error) {
    diskFull = error.m_cause == CFileException::diskFull;
  }
  if (written) return true;
  DeleteFileA(path);
  PMessageBoxWarning(diskFull ? kExportFileDiskFull : "Exporten avbruten.", "OK");
  return false;
}

// The open closing-transaction page in the middle of a new or changed transaction.
bool TransactionPageIsEditing() {
  CTransDialogView* view = FindTransDialogView();
  if (!view || !view->GetTransPage()) return false;
  const int state = view->GetTransState();
  return state == kTransNew || state == kTransEditing || (state & kTransChangedBit) != 0;
}

constexpr int kSieClosingCheckPage = 14002;

// The closing check of the closing transactions; a transaction that does not balance asks whether to go on.
bool AskAboutUnbalancedTransactions() {
  CCheckList list;
  CheckTransactionsBalance(list);
  int errors = 0, warnings = 0;
  list.CountErrorsAndWarnings(errors, warnings);
  if (errors + warnings == 0) return true;
  const int answer =
      PMessageBoxQuestion("Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?",
                          "OK;Avbryt;Gå till fjolmarskontrollen", 2, 2);
  if (answer == 3) NavigateToPage(kSieClosingCheckPage, true);
  return answer == 1;
}

}  // namespace

CVoucherExportChecks SetVoucherExportChecks(CVoucherExportChecks checks) {
  return VoucherChecks::Set(std::move(checks));
}

bool CheckEditInProgress() {
  const CVoucherExportChecks& checks = VoucherChecks::Get();
  const bool editing = checks.transactionBeingEdited ? checks.transactionBeingEdited() : TransactionPageIsEditing();
  if (!editing) return false;
  PMessageBoxWarning("Du måste avsluta ändringen i aktuell fjolmarstransaktion innan export kan göras", "OK");
  return true;
}

bool ConfirmUnbalancedTransactions() {
  const CVoucherExportChecks& checks = VoucherChecks::Get();
  return checks.confirmUnbalanced ? checks.confirmUnbalanced() : AskAboutUnbalancedTransactions();
}

bool RefuseUnexportableOrders() {
  const CString refusal = SieOrderRefusal();
  if (refusal.IsEmpty()) return false;
  PMessageBoxWarning(refusal, "OK");
  return true;
}

// Vouchers that cannot go are told before anything is asked: the question about unbalanced transactions is put
// only to an export that can be made.
void ExportSie(CWnd* parent, bool vouchers) {
  if (CheckEditInProgress()) return;
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  if (vouchers && !GetTransHanterare().HasExportable()) {
    PMessageBoxWarning(kSieNothingToExport, "OK");
    return;
  }
  if (vouchers && RefuseUnexportableOrders()) return;
  if (!ConfirmUnbalancedTransactions()) return;
  const bool readOnly = closing->IsReadOnly();
  if (vouchers && readOnly && PMessageBoxQuestion(kSieReadOnlyQuestion, "&Ja;&Nej", 1, 2) != 1) return;
  const CSieExportKind& kind = vouchers ? kSieVoucherExport : kSieBalanceExport;
  const CString path = ChooseSieExportFile(parent, kind, vouchers);
  if (path.IsEmpty()) return;
  if (WriteSieExportFile(path, kind.kind)) {
    if (vouchers && !readOnly &&
        PMessageBoxQuestion("Ska bokföringsorder markeras som exporterade?", "&Ja;&Nej", 1, 2) == 1)
      MarkVouchersExported();
    PMessageBoxInfo(CString(kind.title) + " är klar.", "OK");
    // Only a file that was written is recorded, and a read-only closing is never changed.
    if (vouchers && !readOnly) StampSieExport(*closing);
  }
  GetPageViewTable().Broadcast(nullptr, 0, 0);
}
