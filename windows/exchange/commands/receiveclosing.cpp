#include "windows/exchange/commands/receiveclosing.h"

#include "closing/document/folders/closingopen.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/settings/wholefile.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/companyfoldername.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/appfw/frame.h"
#include "platform/base/fileapi.h"
#include "windows/backups/backup.h"
#include "windows/opening/closingcommands.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

// The company keyword file's COMPANYTYPE record changed to the received type; a file without the record gets one.
bool ChangeCompanyType(const CString& file, const CString& present, const CString& received) {
  CString text;
  if (!ReadFileBytes(file, text)) return false;
  const CString from = Format("COMPANYTYPE %s", present), to = Format("COMPANYTYPE %s", received);
  if (present.IsEmpty() || text.Find(from) < 0) {
    if (!text.IsEmpty() && text.Right(2) != "\r\n") text += "\r\n";
    text += "#" + to + "\r\n";
  } else {
    text.Replace(from, to);
  }
  return WriteFileBytes(file, text);
}

bool ReconcileCompanyType(const CString& companyFolder, const CReceivedClosing& received) {
  const CString file = companyFolder + kCompanyFileName;
  if (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES) {
    if (WriteCompanyFile(file, received.namn, received.companyType)) return true;
    PMessageBoxWarning(Format("Kan inte skapa datafil i '%s'", PathAsUserKnowsIt(file)), "OK");
    return false;
  }
  const CString present = ReadCompanyType(companyFolder);
  if (present == received.companyType) return true;
  const CString receivedName = GetCompanyFormNameOfText(received.companyType);
  const CString question =
      Format("Aktuell företagsform (%s) för %s skiljer sig från företagsform från emottaget fjolmar (%s). Vill du "
             "byta till %s?",
             GetCompanyFormNameOfText(present), received.namn, receivedName, receivedName);
  if (PMessageBoxQuestion(question, "Ja, byt företagsform;Nej, byt inte", 2, 2) == 2) return true;
  if (ChangeCompanyType(file, present, received.companyType)) return true;
  PMessageBoxWarning(Format("Kan inte skapa datafil i '%s'", PathAsUserKnowsIt(file)), "OK");
  return false;
}

// The folder the package was unpacked into: the company's, found by its number as the component finds it.
CString ReceivedCompanyFolder(const CString& dataFolder, const CReceivedClosing& received) {
  return dataFolder + CompanyFolderNameOf(dataFolder, received.orgNr) + "\\";
}

}  // namespace

bool TakeReceivedClosing(const CString& dataFolder, const CReceivedClosing& received) {
  // Both names become folders below the data folder: anything but one plain name is refused.
  if (!IsPlainFolderName(received.orgNr) || !IsPlainFolderName(received.fjolmar)) {
    PMessageBoxWarning(Format("Det mottagna fjolmaret har ett ogiltigt namn: '%s\\%s'.", received.orgNr,
                              received.fjolmar),
                       "OK");
    return false;
  }
  const CString companyFolder = ReceivedCompanyFolder(dataFolder, received);
  if (!ReconcileCompanyType(companyFolder, received)) return false;
  SetClosingStartModeMark(companyFolder + received.fjolmar + "\\", true);
  return true;
}

void OnReceiveClosing(CWnd* parent) {
  const std::unique_ptr<IClosingExchange> exchange = CreateClosingExchangeOrSay("tas emot");
  if (!exchange) return;
  CNVAppData& company = GetCurrentCompanyData();
  const CString signature = company.signature.GetString();
  // The company's number before the closing is emptied, which clears the company's record.
  const CString orgNrIn = company.orgNumber.GetText(0);
  if (!CloseSaveAndClearClosing()) return;
  RefreshNavigation();
  const CNVAppData& start = GetStartParameterData();
  const bool standalone = IsStandaloneStart();
  company.dataFolder = start.dataFolder.GetString();
  const CString dataDir = standalone ? CString(start.dataFolder.GetString()) : start.norvangData;
  const CString kundNrIn = standalone ? CString() : CString(start.customerNumber.GetString());
  CReceivedClosing received;
  CExchangeFailure failure;
  if (!exchange->SetHeaderText("Zelko Fjolmar", failure) ||
      !exchange->ReceiveFjolmarEx(dataDir, received, GetLastDiskPath(), orgNrIn, kundNrIn,
                                  standalone, failure)) {
    if (failure.notCarriedOut && !failure.text.IsEmpty()) PMessageBoxWarning(failure.text, "OK");
  } else if (standalone && !received.orgNr.IsEmpty() && TakeReceivedClosing(dataDir, received)) {
    // The received closing is what the user works on next, as after the other commands that close the open one.
    const CString companyFolder = ReceivedCompanyFolder(dataDir, received);
    BeginOpenClosing(companyFolder + received.fjolmar + "\\", companyFolder, signature, "");
  }
  RefreshNavigation();
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->OnUpdateFrameTitle(TRUE);
}
