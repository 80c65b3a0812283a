#include "programlinks/programbalances.h"

#include "closingdocument/bokfdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "platform/base/fileapi.h"
#include "programlinks/accountingprograms.h"
#include "programlinks/selectaccountingprgdlg.h"
#include "programlinks/vendraexchange.h"
#include "settings/nvappdata.h"
#include "settings/startstate.h"
#include "sie/dialogs/siebalancescommand.h"
#include "sie/expsie.h"
#include "sie/importfilename.h"

namespace {

bool AskAboutExportedOrders() {
  if (!HaveVouchersBeenExported()) return true;
  return PMessageBoxQuestion("Export av bokföringsorder till bokföringen har tidigare skett.\nOm de saldon som nu "
                             "importeras innehåller dessa transaktioner bör\nkorrigering göras så att saldona inte "
                             "medräknas två gånger. Fortsätt?",
                             "&Ja;&Nej", 1, 2) == 1;
}

void RefreshPageViews() { GetPageViewTable().Broadcast(nullptr, 0, 0); }

}  // namespace

CString MakeTempSieFilePath(const CString& folder) {
  CString store = folder.IsEmpty() ? GetSieStoreFolder(true) : CombineFolderPath(folder, "SIE-Lager");
  AddBackslash(store);
  CreateDirectoryA(store.Left(store.GetLength() - 1), nullptr);
  return MakeFreeSieImportName(store);
}

CString GetTempSieFilePath() {
  return MakeTempSieFilePath(GetStartState() ? GetCurrentCompanyData().dataFolder.GetString() : CString());
}

void UpdateBalancesFromVendra() {
  CBokfData* closing = GetBokfData();
  if (!closing || !AskAboutExportedOrders()) return;
  CString program, company;
  if (!LocateVendraCompany(program, company, CString()) || program.IsEmpty() || company.IsEmpty()) return;
  const CString path = GetTempSieFilePath();
  if (path.IsEmpty()) return;
  const CPDate yearStart(closing->fiscalYearStart);
  const CString orgNo = GetStartState() ? GetCurrentCompanyData().orgNumber.GetText() : CString();
  if (FetchSieFromVendra(program, path, company, yearStart.GetTextFullYear('-'), orgNo) &&
      ImportBalancesFromSieFile(path, true, yearStart))
    closing->extraText3 = GetImportedFromText(kProgramVendra);
  // The fetched file is the program's copy of the books: it is not left lying in the folder.
  DeleteFileA(path);
  RefreshPageViews();
}

void OnUpdateBalancesFromProgram(CWnd* frame) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  if (int(closing->accountingProgram) == kProgramNone) {
    CSelectAccountingPrgDlg dialog(frame);
    if (dialog.DoModal() != IDOK) return;
  }
  switch (int(closing->accountingProgram)) {
    case kProgramVendra: UpdateBalancesFromVendra(); break;
    // The small-business and online programs' links import through the same routine once they are here; without
    // them the program cannot be chosen, so a closing that names one is told so.
    case kProgramMivox:
    case kProgramPellor:
      PMessageBoxWarning(Format("Funktionen kräver att %s är installerad.",
                                GetAccountingProgramName(int(closing->accountingProgram))),
                         "OK");
      break;
    default: break;
  }
}
