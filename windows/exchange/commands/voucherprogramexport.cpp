#include "windows/exchange/commands/voucherprogramexport.h"

#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/transactions/transhanterare.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/shell/dialogview.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "windows/exchange/commands/sieexport.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/mivoxdatabase.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/pellorintegration.h"
#include "windows/programlinks/programbalances.h"
#include "windows/programlinks/selectaccountingprgdlg.h"
#include "windows/programlinks/vendraexchange.h"

namespace {

using OtherProgramImport = CHook<OtherProgramVoucherImport, struct OtherProgramImportTag>;

// A start by the client-handler product asks it whether the customer's accounting data may be reached; only its
// plain grant lets the vouchers go.
bool BureauAllowsVoucherExport(const CBokfData& closing) {
  return BureauGrantsAccountingAccess(int(closing.accountingProgram), CPDate(closing.fiscalYearStart),
                                      CPDate(closing.periodEnd), false);
}

// The SIE writer raises the file layer's exception on a full disk, which the user is told as such.
bool WriteVoucherFile(const CString& path, int& voucherCount, bool& diskFull) {
  diskFull = false;
  try {
    return CExpSIE().WriteFile(path, kExportSieOrders, voucherCount);
  } catch (const CFileException& error) {
    diskFull = error.m_cause == CFileException::diskFull;
    return false;
  }
}

bool ExportVouchersToVendra(const CBokfData& closing, const CString& siePath) {
  CString program, company;
  if (!LocateVendraCompany(program, company, CString()) || program.IsEmpty() || company.IsEmpty()) return false;
  const CString orgNo = GetStartState() ? GetCurrentCompanyData().orgNumber.GetText() : CString();
  return ImportSieIntoVendra(program, siePath, company, CPDate(closing.fiscalYearStart).GetTextFullYear('-'),
                             orgNo) == 1;
}

// The small-business program's database library and the online program's integration are outside components:
// absent, the export fails.
bool ExportVouchersToOtherProgram(int kind, const CBokfData& closing, const CString& siePath, int voucherCount) {
  const CString periodEnd = CPDate(closing.periodEnd).GetTextFullYear(0);
  if (OtherProgramImport::Get()) {
    const bool present = kind == kProgramMivox ? IsMivoxInstalled() : IsPellorInstalled();
    return present && OtherProgramImport::Get()(kind, siePath, periodEnd, voucherCount);
  }
  if (kind == kProgramMivox) return IsMivoxInstalled() && CMivoxDatabase().ExportVouchers(siePath, periodEnd, voucherCount);
  CIntegrationPellor pellor;
  if (!IsPellorInstalled() || !pellor.CheckVersion()) return false;
  return pellor.ExportVouchers(siePath, periodEnd, voucherCount);
}

void StampProgramExport(CBokfData& closing) {
  closing.statusTexts[kStatusVoucherExportDate] = CPDate::Today().GetTextFullYear('-');
  closing.statusTexts[kStatusVoucherExportDate + 1] = GetCurrentCompanyData().signature.GetString();
  closing.SetModified(true);
  GetPageViewTable().Broadcast(nullptr, 0, 0);
}

// Steps from the transaction checks to the program; false when the command ended before the program step.
bool HandVouchersToProgram(CBokfData& closing, bool& taken) {
  if (RefuseUnexportableOrders() || !ConfirmUnbalancedTransactions() || CheckEditInProgress()) return false;
  const bool readOnly = closing.IsReadOnly();
  if (readOnly && PMessageBoxQuestion("Fjolmaret är skrivskyddat. Bokföringsorder kommer inte att kunna markeras "
                                      "som exporterade. Ska export göras?",
                                      "&Ja;&Nej", 1, 2) != 1)
    return false;
  if (!GetTransHanterare().HasExportable()) {
    PMessageBoxWarning("Det finns inga transaktioner att exportera. Exporten avbryts.", "OK");
    return false;
  }
  const CString path = GetTempSieFilePath();
  if (path.IsEmpty()) return false;
  int voucherCount = 0;
  bool diskFull = false;
  if (!WriteVoucherFile(path, voucherCount, diskFull)) {
    DeleteFileA(path);
    PMessageBoxWarning(diskFull ? kExportFileDiskFull : "Exporten avbruten.", "OK");
    return false;
  }
  const int kind = int(closing.accountingProgram);
  if (kind == kProgramVendra) {
    taken = ExportVouchersToVendra(closing, path);
  } else if (kind == kProgramMivox || kind == kProgramPellor) {
    taken = ExportVouchersToOtherProgram(kind, closing, path, voucherCount);
  } else {
    PMessageBoxWarning("Det går inte att exportera en SIE-fil till det valda bokföringsprogrammet.", "OK");
    DeleteFileA(path);
    return false;
  }
  if (taken && !readOnly &&
      PMessageBoxQuestion("Ska bokföringsorder markeras som exporterade?", "&Ja;&Nej", 1, 2) == 1)
    MarkVouchersExported();
  // The file is the program's copy of the vouchers and never outlives the command.
  DeleteFileA(path);
  return true;
}

}  // namespace

OtherProgramVoucherImport SetOtherProgramVoucherImport(OtherProgramVoucherImport import) {
  return OtherProgramImport::Set(std::move(import));
}

void OnExportVouchersToProgram(CWnd* parent) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  if (int(closing->accountingProgram) == kProgramNone) {
    CSelectAccountingPrgDlg dialog(parent);
    dialog.RequireProgram();
    if (dialog.DoModal() != IDOK) return;
  }
  if (!BureauAllowsVoucherExport(*closing)) return;
  bool taken = false;
  if (!HandVouchersToProgram(*closing, taken)) return;
  const CString program = GetAccountingProgramName(int(closing->accountingProgram));
  if (taken)
    PMessageBoxInfo(Format("Exporten till %s är klar.", program), "OK");
  else
    PMessageBoxWarning(Format("Exporten till %s misslyckades.", program), "OK");
  StampProgramExport(*closing);
}
