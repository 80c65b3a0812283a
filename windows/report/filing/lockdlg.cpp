/*
 * Builds and runs the page on which the closing and its annual report are locked, exported and
 * filed. The two check boxes are connected to fields of the loaded closing: a change is committed
 * to the field, the lock rules then confirm it or take it back, and the stamps are redrawn from
 * the closing's statusTexts. The rule kept throughout is that a locked report has a locked
 * closing. Exports run through installed hooks or the main window's menu commands, and the page is
 * navigated to again afterwards.
 */
#include "windows/report/filing/lockdlg.h"

#include <memory>
#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/winapp.h"
#include "platform/base/hook.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/pageviews.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/report/filing/annualreportfiling.h"

namespace {

constexpr DWORD kLockTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLockText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kLockGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kLockCheck = kLockTab | BS_AUTOCHECKBOX;
constexpr DWORD kLockButton = kLockTab | BS_PUSHBUTTON;

constexpr char kFileButtonStandalone[] = "Elektronisk inlämning K2 till Bolagsverket ...";
constexpr char kFileButtonBureau[] = "Överför filer för elektronisk inlämning till Zelko Ombudsnav ...";

// Some running texts are split over two items: the one at y 186 with height 16 goes on in the item
// at y 202. Moving or rewording one half means adjusting the other. The filing button's text here
// is a start value, which OnInitDialog replaces according to the kind of start.
const DialogItemTemplate kLockItems[] = {
    {WC_STATIC, "Lås & Exportera", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    {WC_BUTTON, "#GRP{b:Lås fjolmar och årsredovisning}", -1, 7, 5, 313, 106, kLockGroup},
    {WC_STATIC, "Här låser du ditt fjolmar och din årsredovisning när du anser att du är klar. Fjolmaret kan låsas "
                "för sig. När dessa är låsta kan inga ändringar göras utan att du först låser upp igen.",
     -1, 14, 18, 299, 24, kLockText},
    {WC_BUTTON, "Lås &Fjolmar", IDC_LOCK_CLOSING, 14, 46, 110, 10, kLockCheck},
    {WC_STATIC, "", IDC_LOCK_CLOSING_STAMP, 130, 47, 183, 8, kLockText},
    {WC_BUTTON, "Lås &Årsredovisningen", IDC_LOCK_REPORT, 14, 60, 110, 10, kLockCheck},
    {WC_STATIC, "", IDC_LOCK_REPORT_STAMP, 130, 61, 183, 8, kLockText},
    {WC_STATIC, "#AREA", IDC_LOCK_EXPORT_AREA, 14, 76, 299, 30, WS_VISIBLE},
    {WC_BUTTON, "&Exp.till Zelko Kortemo/Ferdal/Ombudsnav/Lunvik/Presko", IDC_LOCK_EXPORT_ALL, 20, 90, 230, 14,
     kLockButton},
    {WC_BUTTON, "#GRP{b:Exportera}", -1, 7, 117, 313, 150, kLockGroup},
    {WC_STATIC, "När du är klar med ditt fjolmar behöver du överföra transaktionerna till bokföringen. Detta kan "
                "göras antingen via export till SIE-fil eller direkt till Zelko Vendra/Pellor/Mivox.",
     -1, 14, 130, 299, 16, kLockText},
    {WC_BUTTON, "Bokföringsorder till SIE-fil ...", IDC_LOCK_SIE, 14, 149, 170, 14, kLockButton},
    {WC_STATIC, "", IDC_LOCK_SIE_STAMP, 190, 152, 123, 8, kLockText},
    {WC_BUTTON, "Bokföringsorder till Zelko Vendra/Pellor/Mivox ...", IDC_LOCK_VOUCHERS, 14, 167, 170, 14,
     kLockButton},
    {WC_STATIC, "", IDC_LOCK_VOUCHERS_STAMP, 190, 170, 123, 8, kLockText},
    {WC_STATIC, "När fjolmaret och årsredovisningen är klar är det dags att föra över konton och saldon m m till din "
                "deklaration, till din koncernkonsolidering och analys. Detta görs genom en gemensam",
     -1, 14, 186, 299, 16, kLockText},
    {WC_STATIC, "export som sedan kan importeras i Zelko Ferdal, Zelko Lunvik och Zelko Presko.", -1, 14, 202, 299,
     8, kLockText},
    {WC_BUTTON, "Export till Zelko Ferdal/Zelko Lunvik/Zelko Presko ...", IDC_LOCK_OTHER_PROGRAMS, 14, 212, 170, 14,
     kLockButton},
    {WC_STATIC, "", IDC_LOCK_OTHER_PROGRAMS_STAMP, 190, 215, 123, 8, kLockText},
    {WC_STATIC, "När fjolmaret är klart och du ska delge din revisor fjolmaret kan du göra detta genom export av hela "
                "fjolmaret. Din revisor tar emot detta för granskning i Zelko Kortemo.",
     -1, 14, 231, 299, 16, kLockText},
    {WC_BUTTON, "Revisionsunderlag till Zelko Kortemo ...", IDC_LOCK_AUDIT, 14, 249, 170, 14, kLockButton},
    {WC_STATIC, "", IDC_LOCK_AUDIT_STAMP, 190, 252, 123, 8, kLockText},
    {WC_BUTTON, "#GRP{b:Skicka fjolmar}", -1, 7, 273, 313, 48, kLockGroup},
    {WC_STATIC, "Du kan enkelt skicka ditt fjolmar till din revisor/redovisningskonsult som kan arbeta vidare i "
                "fjolmaret eller utföra granskning.",
     -1, 14, 286, 299, 16, kLockText},
    {WC_BUTTON, "Skicka ...", IDC_LOCK_SEND, 14, 303, 170, 14, kLockButton},
    {WC_STATIC, "", IDC_LOCK_SEND_STAMP, 190, 306, 123, 8, kLockText},
    {WC_BUTTON, "#GRP{b:Elektronisk inlämning årsredovisning K2 till Bolagsverket}", -1, 7, 327, 313, 102,
     kLockGroup},
    {WC_STATIC, "Programmet stöder elektronisk inlämning till Bolagsverket enligt avskriftslösningen. "
                "Avskriftslösningen innebär att man skriver ut årsredovisning och revisionsberättelse på ",
     -1, 14, 340, 299, 16, kLockText},
    {WC_STATIC, "papper för manuell underskrift. Originalet är den undertecknade pappersutskriften. Därefter kan man "
                "lämna in årsredovisningshandlingarna elektroniskt till Bolagsverket.",
     -1, 14, 356, 299, 16, kLockText},
    {WC_BUTTON, kFileButtonStandalone, IDC_LOCK_FILE, 14, 375, 170, 14, kLockButton},
    {WC_STATIC, "", IDC_LOCK_FILED_STAMP, 190, 378, 123, 8, kLockText},
    {WC_STATIC, "#AREA", IDC_LOCK_STATUS_AREA, 14, 394, 299, 28, WS_VISIBLE},
    {WC_STATIC, "{PB:Fjolmarsstatus i Zelko Ombudsnav}", IDC_LOCK_STATUS_LINK, 20, 408, 200, 10, WS_VISIBLE},
};
// The height of 436 leaves 7 units below the last group box, which ends at 327 + 102 = 429. A
// taller group needs a taller template.
const DialogTemplate kLockTemplate{int(IDD_LOCK), WS_CHILD | 0x40, 0, 0, 0, 327, 436, "", "MS Sans Serif", 8,
                                   kLockItems, nullptr};
const CDialogTemplateRegistration kLockRegistration("Fjolmar2012", kLockTemplate);

using InstalledLockExports = CHook<CLockPageExports, struct InstalledLockExportsTag>;

CString LockToday() { return CPDate::Today().GetTextFullYear('-'); }
CString LockSignature() { return GetCurrentCompanyData().signature.GetString(); }
CString StampText(const CBokfData& closing, int index) { return closing.statusTexts[index].GetString(); }

// A stamp takes two neighbouring statusTexts entries, the date at dateIndex and the signature
// right after it. RefreshStamps reads them back by the same layout.
void SetLockStamp(CBokfData& closing, int dateIndex) {
  closing.statusTexts[dateIndex] = LockToday();
  closing.statusTexts[dateIndex + 1] = LockSignature();
}

// The caption and the status bar name the lock state; a box ticked or cleared on the page shows there at once.
void RefreshFrameTitle() {
  if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->OnUpdateFrameTitle(TRUE);
}

void SendFrameCommand(UINT command) {
  // Sent, not posted: the command's handler has returned before the caller goes on, so stamps
  // written by it can be read at once.
  if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_COMMAND, WPARAM(command), 0);
}

// An export of the exchange room, or the main window's menu command of the same export without it.
void RunExport(const std::function<void(int)>& hook, int kind, UINT fallbackCommand) {
  // The kind reaches the hook alone; the menu command has no place for it and runs the same way
  // for every kind.
  if (hook)
    hook(kind);
  else
    SendFrameCommand(fallbackCommand);
}

// The answers follow the order of the buttons in the question texts below ("Ja;Nej;..."), so
// reordering those texts changes what an answer means.
constexpr int kLockYes = 1, kLockNo = 2, kLockGoTo = 3;

}  // namespace

// The previous hooks are handed back so that a caller can reinstate them later.
CLockPageExports SetLockPageExports(CLockPageExports exports) {
  return InstalledLockExports::Set(std::move(exports));
}

IMPLEMENT_DYNAMIC(CLockDlg, CBaseDialog2)

BEGIN_MESSAGE_MAP(CLockDlg, CBaseDialog2)
  ON_COMMAND(IDC_LOCK_EXPORT_ALL, OnExportAll)
  ON_COMMAND(IDC_LOCK_OTHER_PROGRAMS, OnExportToOtherPrograms)
  ON_COMMAND(IDC_LOCK_SIE, OnExportVouchersToSie)
  ON_COMMAND(IDC_LOCK_VOUCHERS, OnExportVouchersToProgram)
  ON_COMMAND(IDC_LOCK_AUDIT, OnExportToKortemo)
  ON_COMMAND(IDC_LOCK_SEND, OnSendClosing)
  ON_COMMAND(IDC_LOCK_FILE, OnFileAnnualReport)
  ON_UPDATE_COMMAND_UI(IDC_LOCK_FILE, OnUpdateFileAnnualReport)
  ON_COMMAND(kCmdRefreshLockPage, OnRefreshCommand)
  ON_COMMAND(IDOK, CloseOK)
  ON_MESSAGE(PWM_TEXT_BUTTON_COMMAND, OnStatusLink)
END_MESSAGE_MAP()

CLockDlg::CLockDlg(CWnd* parent) : CBaseDialog2(IDD_LOCK, parent) {}

CLockDlg::~CLockDlg() = default;

BOOL CLockDlg::OnInitDialog() {
  CBokfData* closing = GetBokfData();
  // The lock states are noted before the base class and the connected boxes can touch them;
  // ValidatePage compares against these values when it decides whether the page changed anything.
  if (closing) {
    closingLockedAtStart_ = int(closing->closingLocked);
    reportLockedAtStart_ = int(closing->reportLocked);
  }
  CBaseDialog2::OnInitDialog();
  if (closing) {
    ConnectControl(&closing->closingLocked, IDC_LOCK_CLOSING);
    ConnectControl(&closing->reportLocked, IDC_LOCK_REPORT);
  }
  SetDlgItemText(IDC_LOCK_FILE, IsStandaloneStart() ? kFileButtonStandalone : kFileButtonBureau);
  // The two areas open or close by IsControlEnabled.
  CPDialogMarkup::ConvertMarkupControls(*this);
  RefreshStamps();
  return TRUE;
}

LRESULT CLockDlg::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // Without a closing, or with a read-only one, a lock box is answered with 0 here and the base
  // class is not asked. Other controls go straight to the base class.
  if (id == IDC_LOCK_CLOSING || id == IDC_LOCK_REPORT) {
    const CBokfData* closing = GetBokfData();
    if (!closing || closing->IsReadOnly()) return 0;
  }
  return CBaseDialog2::OnCtrlQueryChange(wParam, lParam);
}

LRESULT CLockDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, because everything below reads the connected fields as already
  // holding the new value.
  CBaseDialog2::OnCtrlCommitted(wParam, lParam);
  const int id = LOWORD(DWORD(wParam));
  CBokfData* closing = GetBokfData();
  // Clearing the box takes the unlocking path; ticking it runs the full lock with its questions.
  // When LockClosing answers false the page is about to be left for the closing check, so the
  // title and stamps are not refreshed.
  if (closing && id == IDC_LOCK_CLOSING) {
    if (int(closing->closingLocked) == 0) {
      ApplyClosingBox(*closing);
    } else if (!LockClosing()) {
      return 0;
    }
  }
  // Clearing the report box needs no step of its own: its stamp stays in statusTexts, but
  // RefreshStamps shows it only while reportLocked is set.
  if (closing && id == IDC_LOCK_REPORT && int(closing->reportLocked) == 1 && !ApplyReportBox(*closing)) return 0;
  if (id == IDC_LOCK_CLOSING || id == IDC_LOCK_REPORT) RefreshFrameTitle();
  RefreshStamps();
  return 0;
}

// The closing unlocked: the report with it, and every stamp of a lock goes.
void CLockDlg::ApplyClosingBox(CBokfData& closing) {
  closing.reportLocked = CInt(0);
  // Two date and signature pairs, four entries in all. The export and filing stamps are left
  // alone, since unlocking does not undo what was exported or filed.
  for (int index : {int(kStatusReportLockedDate), kStatusReportLockedDate + 1, int(kStatusClosingLockedDate),
                    kStatusClosingLockedDate + 1})
    closing.statusTexts[index].Empty();
  closing.UpdateAllHeaders();
}

// The report locked: an unlocked closing is locked first, and what the closing's lock took back takes the report's
// back too. False when the page was left for the closing check.
bool CLockDlg::ApplyReportBox(CBokfData& closing) {
  // The closing's field is set before LockClosing, which expects it ticked and clears it again on
  // a refusal. Example: the report is ticked on an unlocked closing with 2 errors and the user
  // answers "Nej". LockClosing sets both fields to 0 and answers true, so the test of reportLocked
  // below skips the report's stamp.
  if (int(closing.closingLocked) == 0) {
    closing.closingLocked = CInt(1);
    if (!LockClosing()) return false;
  }
  if (int(closing.reportLocked) == 1) SetLockStamp(closing, kStatusReportLockedDate);
  return true;
}

// Finishes a lock whose field is already 1; a closing must be loaded, as the pointer is not
// tested. The result does not say whether the lock holds: true also comes back when the user
// declined, and false means only that the closing check is about to be shown. Callers must read
// the lock fields afterwards.
bool CLockDlg::LockClosing() {
  CBokfData& closing = *GetBokfData();
  if (GetProgramPrintSettings().checkBeforeLockExport) {
    // The closing check's count as the start pages take it (the closing check's room installs it).
    int errors = 0, warnings = 0;
    // With no count installed both numbers stay 0, and the lock goes on without a question.
    if (const auto& count = GetPageServices().countClosingCheckFindings) {
      CWinApp* app = AfxGetApp();
      if (app) app->BeginWaitCursor();
      count(errors, warnings);
      if (app) app->EndWaitCursor();
    }
    // Warnings alone are enough to ask: 0 errors and 1 warning bring up the question just as
    // errors do.
    if (errors != 0 || warnings != 0) {
      const int answer =
          PMessageBoxQuestion("Fjolmarskontrollen innehåller " + FindingCountText(errors, warnings) +
                                  ".\r\n\r\nVill du ändå låsa?",
                              "Ja;Nej;Gå till fjolmarskontrollen ...", kLockYes, kLockNo);
      if (answer != kLockYes) {
        // Taken back: the report, whose lock needs the closing's, with it.
        closing.closingLocked = CInt(0);
        closing.reportLocked = CInt(0);
        // Leaving here skips the stamp and the status question below, so a declined lock writes
        // neither a date nor a signature.
        if (answer != kLockGoTo) return true;
        // Posted: the page goes when the closing check is shown, which must wait until this handler is done.
        if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, WPARAM(kCmdClosingCheckPage), 0);
        return false;
      }
    }
  }
  // Asked only on a bureau start and for an annual closing. The answer concerns the status kept
  // outside the closing; whichever button is chosen, the lock goes on and is stamped below.
  if (!IsStandaloneStart() && closing.closingKind == kClosingKindAnnual) {
    const CNVAppData& company = GetCurrentCompanyData();
    const int answer =
        PMessageBoxQuestion(Format("Vill du ändra fjolmarstatus i %s till \"Färdigställd\"?", company.productName),
                            "Ja;Nej;&Visa aktivitet", kLockYes, kLockNo);
    if (answer == kLockYes)
      InvokeNorvang(company.customerNumber.GetString(), closing.fiscalYearStart.GetTextFullYear('-'),
                    closing.periodEnd.GetTextFullYear('-'), company.signature.GetString(), "FM", kNorvangAddStatus,
                    kNorvangStatusCompleted);
    else if (answer == kLockGoTo)
      SendFrameCommand(kCmdShowMonitoring);
  }
  SetLockStamp(closing, kStatusClosingLockedDate);
  closing.SetModified();
  return true;
}

void CLockDlg::CloseOK() { CloseDialog(IDOK); }

BOOL CLockDlg::IsControlEnabled(int id) {
  // The export area, y 76 to 106, surrounds the button at y 90 and is closed for every start. The
  // status area, y 394 to 422, surrounds the link at y 408 and opens on a bureau start.
  if (id == IDC_LOCK_EXPORT_AREA) return FALSE;
  if (id == IDC_LOCK_STATUS_AREA) return !IsStandaloneStart();
  return TRUE;
}

int CLockDlg::ValidatePage() {
  CBokfData* closing = GetBokfData();
  if (!closing) return 0;
  // Compares states, not clicks: a box ticked and then cleared again equals the start value, and
  // nothing more is done here.
  if (int(closing->closingLocked) == closingLockedAtStart_ && int(closing->reportLocked) == reportLockedAtStart_)
    return 0;
  closing->SetModified();
  // Restores the rule that a locked report has a locked closing, should the fields have come
  // apart. No question is asked and no stamp is set on this path. The result is 0 in every case.
  if (int(closing->reportLocked) != 0 && int(closing->closingLocked) == 0) closing->closingLocked = CInt(1);
  RefreshFrameTitle();
  return 0;
}

void CLockDlg::RefreshPage() { RefreshStamps(); }

void CLockDlg::SetStamp(int id, const char* format, const CString& by, const CString& date) {
  // A stamp needs both its parts; if the signature or the date is missing, the text is emptied
  // rather than shown half filled.
  SetDlgItemText(id, by.IsEmpty() || date.IsEmpty() ? CString() : Format(format, by, date));
}

void CLockDlg::RefreshStamps() {
  const CBokfData* closing = GetBokfData();
  // Returns early when there is no closing to read or no window to write to, so callers need not
  // test for either.
  if (!closing || !m_hWnd) return;
  // Gives the signature first and the date second, the order in which the format texts name them,
  // although statusTexts keeps the date first. A stamp not to be shown becomes two empty texts,
  // which SetStamp turns into an empty line.
  const auto stamp = [&](int dateIndex, bool shown) {
    return shown ? std::pair(StampText(*closing, dateIndex + 1), StampText(*closing, dateIndex))
                 : std::pair(CString(), CString());
  };
  // The two lock stamps depend on their lock field, so a leftover date of an unlocked report stays
  // hidden. The export stamps have no such field and show whenever both texts are filled.
  const struct {
    int id;
    const char* format;
    std::pair<CString, CString> byAndDate;
  } stamps[] = {
      {IDC_LOCK_CLOSING_STAMP, "Låst av: %s %s", stamp(kStatusClosingLockedDate, int(closing->closingLocked) != 0)},
      {IDC_LOCK_REPORT_STAMP, "Låst av: %s %s", stamp(kStatusReportLockedDate, int(closing->reportLocked) != 0)},
      {IDC_LOCK_OTHER_PROGRAMS_STAMP, "Exporterad av: %s %s", stamp(kStatusExportDate, true)},
      {IDC_LOCK_SIE_STAMP, "Exporterad av: %s %s", stamp(kStatusSieExportDate, true)},
      {IDC_LOCK_VOUCHERS_STAMP, "Exporterad av: %s %s", stamp(kStatusVoucherExportDate, true)},
      {IDC_LOCK_AUDIT_STAMP, "Exporterad av: %s %s", stamp(kStatusAuditExportDate, true)},
  };
  for (const auto& shown : stamps) SetStamp(shown.id, shown.format, shown.byAndDate.first, shown.byAndDate.second);
  SetDlgItemText(IDC_LOCK_SEND_STAMP, "");
  // The filed stamp shows by its date alone.
  const CString filed = StampText(*closing, kStatusFilingDate);
  // Bypasses SetStamp, which would hide a filing whose signature is empty.
  SetDlgItemText(IDC_LOCK_FILED_STAMP, filed.IsEmpty() ? CString()
                                                        : Format("Exporterad av: %s %s",
                                                                 StampText(*closing, kStatusFilingDate + 1), filed));
}

// The order matters: the command has finished before the stamps are read, and the navigation comes
// last, with nothing of this object used after it.
void CLockDlg::RunFrameCommand(UINT command) {
  SendFrameCommand(command);
  RefreshStamps();
  NavigateToPage(kLockPageId, true);
}

void CLockDlg::OnExportAll() {
  // The combined export belongs to a bureau start; on a standalone start the command does nothing.
  if (IsStandaloneStart()) return;
  const CLockPageExports& exports = InstalledLockExports::Get();
  // Kind 0 here against 1 in OnExportToKortemo lets the hook tell the combined export from the
  // button for the audit material alone.
  RunExport(exports.exportToKortemo, 0, kCmdAuditExport);
  RunExport(exports.exportToOtherPrograms, 0, kCmdOtherProgramsExport);
  PMessageBoxInfo("Exporten är klar.", "OK");
  NavigateToPage(kLockPageId, true);
}

void CLockDlg::OnExportToOtherPrograms() {
  // Goes through RunExport, not RunFrameCommand, so that an installed hook takes precedence over
  // the menu command.
  RunExport(InstalledLockExports::Get().exportToOtherPrograms, 0, kCmdOtherProgramsExport);
  RefreshStamps();
  NavigateToPage(kLockPageId, true);
}

void CLockDlg::OnExportVouchersToSie() { RunFrameCommand(kCmdVouchersToSie); }

void CLockDlg::OnExportVouchersToProgram() { RunFrameCommand(kCmdVouchersToProgram); }

void CLockDlg::OnExportToKortemo() {
  RunExport(InstalledLockExports::Get().exportToKortemo, 1, kCmdAuditExport);
  NavigateToPage(kLockPageId, true);
}

void CLockDlg::OnSendClosing() {
  SendFrameCommand(kCmdSendClosing);
  NavigateToPage(kLockPageId, true);
}

// Posted to the main window, so that the filing runs after this handler: it closes the child windows, this page's
// view among them, and shows the page anew when it ends.
void CLockDlg::OnFileAnnualReport() {
  // The message carries this page's window handle in lParam, where a menu choice would have 0.
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, WPARAM(kCmdFileAnnualReport), LPARAM(m_hWnd));
}

void CLockDlg::OnUpdateFileAnnualReport(CCmdUI* ui) {
  ui->SetCheck(0);
  // Evaluated anew at each update of the command, so the button follows a change of report type or
  // filing form without the page being rebuilt.
  ui->Enable(IsElectronicK2Filing());
}

LRESULT CLockDlg::OnStatusLink(WPARAM wParam, LPARAM) {
  // Every text button of the page reports through this one message, with its control id in wParam;
  // ids other than the status link's are ignored.
  if (int(wParam) != IDC_LOCK_STATUS_LINK) return 0;
  SendFrameCommand(kCmdShowMonitoring);
  NavigateToPage(kLockPageId, true);
  return 0;
}

void CLockDlg::OnRefreshCommand() { RefreshPage(); }

// Locks both without the closing check or the status question of LockClosing, and takes the date
// and signature from the caller. It changes only the data: title and stamps on screen are for the
// caller to refresh.
void LockAfterFiling(CBokfData& closing, const CString& today, const CString& signature) {
  closing.SetModified();
  // A closing locked earlier keeps its own date and signature. The report's stamp below is written
  // in any case, so an already locked report gets the new date.
  if (int(closing.closingLocked) == 0) {
    closing.closingLocked = CInt(1);
    closing.statusTexts[kStatusClosingLockedDate] = today;
    closing.statusTexts[kStatusClosingLockedDate + 1] = signature;
  }
  closing.reportLocked = CInt(1);
  closing.statusTexts[kStatusReportLockedDate] = today;
  closing.statusTexts[kStatusReportLockedDate + 1] = signature;
}

void InstallLockPage() {
  // Setting null is the way to get hold of the current maker, which the new one then keeps by
  // value and asks for every page but the lock page. With no earlier maker those pages get null.
  // Makers installed this way form a chain, the latest asked first.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewAvsluta && pageId == kLockPageId) return std::make_unique<CLockDlg>();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
