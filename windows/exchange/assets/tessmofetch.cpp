#include "windows/exchange/assets/tessmofetch.h"

#include <memory>

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/automation/dispatchdriver.h"
#include "windows/exchange/assets/assetimportcommand.h"
#include "windows/exchange/assets/tessmocompanydlg.h"

namespace {

constexpr char kFetchFailed[] = "Hämtningen misslyckades.";
constexpr char kFetchWaiting[] = "Import från Zelko Tessmo...";

void Warn(const CString& text) { PMessageBoxWarning(text, "OK"); }

// The export object for one fetch: commands in, replies out. A call that fails answers an empty reply.
class CTessmoExport {
 public:
  bool Create() { return driver_.CreateDispatch(kTessmoProgId) != FALSE; }
  bool Send(const CString& command, CString& reply) {
    try {
      driver_.InvokeHelper(kTessmoCommandId, DISPATCH_METHOD, VT_BSTR, &reply, reinterpret_cast<const BYTE*>(VTS_BSTR),
                           command.c_str());
      return true;
    } catch (...) {
      reply.Empty();
      return false;
    }
  }

 private:
  COleDispatchDriver driver_;
};

enum class PollEnd { kReady, kStopped };

// Polls until the register has the document, failed or the user cancelled, each with its message.
PollEnd PollForDocument(CTessmoExport& exporter, CAbortDlg& progress, CString& reply) {
  for (;;) {
    if (!exporter.Send("<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>", reply)) {
      Warn(kFetchFailed);
      return PollEnd::kStopped;
    }
    switch (JudgeTessmoReply(reply)) {
      case TessmoReplyKind::kReady: return PollEnd::kReady;
      case TessmoReplyKind::kFailed: {
        const CString message = GetTessmoErrorText(reply);
        Warn(message.IsEmpty() ? CString(kFetchFailed)
                               : Format("Hämtningen misslyckades.\n\nMeddelande från Zelko Tessmo:\n%s", message));
        return PollEnd::kStopped;
      }
      case TessmoReplyKind::kPending: break;
    }
    if (progress.CheckCancel()) {
      Warn("Hämtningen avbröts.");
      return PollEnd::kStopped;
    }
  }
}

void OpenProgress(CAbortDlg& progress) {
  progress.Open(IDD_ABORT);
  progress.SetMessage(IDC_ABORT_MESSAGE, kFetchWaiting);
}

CString CustomerNumber() { return IsStandaloneStart() ? CString() : CString(GetCurrentCompanyData().customerNumber); }

CString BalanceDateText() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? closing->periodEnd.GetText(2, '-') : CString();
}

// The fetch up to the asset data; false when it stopped.
bool FetchAssetData(CTessmoExport& exporter, std::vector<CForetagsInfo>& companies, CString& document) {
  CString reply;
  exporter.Send(Format("<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR>%s</KUNDNR></ROOT>", CustomerNumber()),
                 reply);
  int companyId = -1;
  {
    CAbortDlg progress;
    OpenProgress(progress);
    if (PollForDocument(exporter, progress, reply) != PollEnd::kReady) return false;
    progress.Close();
    if (!ChooseTessmoCompany(companies, reply, companyId)) return false;
  }
  CAbortDlg progress;
  OpenProgress(progress);
  exporter.Send(Format("<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>%d</FÖRETAGSID><TILLOCHMED>%s"
                        "</TILLOCHMED></ROOT>",
                        companyId, BalanceDateText()),
                 reply);
  return PollForDocument(exporter, progress, document) == PollEnd::kReady;
}

}  // namespace

bool IsTessmoInstalled() {
  COleDispatchDriver probe;
  return probe.CreateDispatch(kTessmoProgId) != FALSE;
}

void FetchFromTessmo(std::vector<CForetagsInfo>& companies) {
  CString document;
  {
    CTessmoExport exporter;
    if (!exporter.Create()) {
      Warn("Funktionen kräver att Zelko Tessmo 2003 eller senare är installerad.");
      return;
    }
    if (!FetchAssetData(exporter, companies, document)) return;
  }
  RunFixedAssetImport(document, true);
}

bool ChooseTessmoCompany(std::vector<CForetagsInfo>& companies, const CString& reply, int& companyId) {
  try {
    if (ReadTessmoCompanies(reply, companies) != TessmoCompanyList::kRead) {
      Warn(kFetchFailed);
      return false;
    }
  } catch (...) {
    return false;
  }
  if (companies.empty()) {
    Warn("Inget företag kunde hittas.");
    return false;
  }
  CImportTavixComDlg dialog(companies, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK || dialog.GetChosenId() < 0) return false;
  companyId = dialog.GetChosenId();
  return true;
}

CString GetTessmoErrorText(const CString& reply) {
  try {
    CString text;
    if (!ReadTessmoErrorText(reply, text)) Warn(kFetchFailed);
    return text;
  } catch (...) {
    return CString();
  }
}
