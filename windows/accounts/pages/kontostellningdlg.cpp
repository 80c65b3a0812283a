#include "windows/accounts/pages/kontostellningdlg.h"

#include <memory>

#include "closing/accounts/chart/kontohanterare.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/accounts/pages/accountpageservices.h"

namespace {

constexpr DWORD kKontostellningdlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kFigure = WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY;

const DialogItemTemplate kKontostellningdlgItems[] = {
    {WC_STATIC, "Obokat resultat:", -1, 7, 9, 70, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RESULT_UNBOOKED, 80, 7, 80, 12, kFigure},
    {WC_STATIC, "Bokat resultat:", -1, 7, 25, 70, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RESULT_BOOKED, 80, 23, 80, 12, kFigure},
    {WC_STATIC, "Kontoklass 9:", -1, 7, 41, 70, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RESULT_CLASS_NINE, 80, 39, 80, 12, kFigure},
    {WC_STATIC, "Föregående år:", -1, 7, 57, 70, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RESULT_PREVIOUS, 80, 55, 80, 12, kFigure},
    {WC_BUTTON, "Boka resultat", IDC_RESULT_BOOK, 7, 76, 74, 14, kKontostellningdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Stäng", IDCANCEL, 110, 76, 50, 14, kKontostellningdlgTab | BS_DEFPUSHBUTTON},
};
const DialogTemplate kKontostellningdlgTemplate{int(IDD_KONTOSTELLNING), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 0, 167,
                               97, "Visa resultat", "MS Sans Serif", 8, kKontostellningdlgItems};
const CDialogTemplateRegistration kKontostellningdlgRegistration("Fjolmar2012", kKontostellningdlgTemplate);

constexpr int kFigureFlags = kEditReadOnly | kEditText;
constexpr char kTransactionBusy[] =
    "Inmatning eller ändring av en fjolmarstransaktion pågår för närvarande i ett annat fönster.\n\nAvsluta denna "
    "transaktion och välj sedan föreslå igen.\n";

CKontostellningDlg*& TheWindow() {
  static CKontostellningDlg* window = nullptr;
  return window;
}

// The formatter's "#" for an invalid amount (no result account at all) is shown as "-".
CString FigureText(const CNum2& amount, bool dashForInvalid) {
  const CString text = GroupedAmount(amount);
  return dashForInvalid && text == "#" ? CString("-") : text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKontostellningDlg, CBaseDialog2)

CKontostellningDlg::CKontostellningDlg() : CBaseDialog2(IDD_KONTOSTELLNING, nullptr) {}

CKontostellningDlg::~CKontostellningDlg() {
  if (TheWindow() == this) TheWindow() = nullptr;
}

BOOL CKontostellningDlg::OnInitDialog() {
  created_ = true;
  CBaseDialog2::OnInitDialog();
  unbooked_.Attach(this, IDC_RESULT_UNBOOKED, kFigureFlags);
  booked_.Attach(this, IDC_RESULT_BOOKED, kFigureFlags);
  classNine_.Attach(this, IDC_RESULT_CLASS_NINE, kFigureFlags);
  previousYear_.Attach(this, IDC_RESULT_PREVIOUS, kFigureFlags);
  TheWindow() = this;
  GetKontoHanterare().InvalidateTotals();
  // Refreshed here as well: the chart reaches the window only through its observers, when those are installed.
  Refresh(true, true, true, true);
  return TRUE;
}

void CKontostellningDlg::Refresh(bool unbooked, bool booked, bool classNine, bool previousYear) {
  if (!unbooked_.m_hWnd) return;
  CKontoHanterare& chart = GetKontoHanterare();
  if (unbooked) unbooked_.SetText(FigureText(chart.GetIncomeStatementTotal(), false));
  if (booked) booked_.SetText(FigureText(chart.GetResultAccountsBalance(), true));
  if (classNine) classNine_.SetText(FigureText(chart.GetClassNineTotal(), false));
  if (previousYear) previousYear_.SetText(FigureText(chart.GetPreviousYearResultAccountsBalance(), true));
}

// "Stäng" and Escape destroy the modeless window.
void CKontostellningDlg::OnCancel() { DestroyWindow(); }

void CKontostellningDlg::OnBookResult() {
  IAccountPageServices& services = GetAccountPageServices();
  if (services.IsTransactionBeingEdited()) {
    PMessageBoxInfo(kTransactionBusy, "OK");
    return;
  }
  services.BookYearResult();
}

BOOL CKontostellningDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(wParam)) == UINT(IDC_RESULT_BOOK) && HIWORD(DWORD(wParam)) == 0) {
    OnBookResult();
    return TRUE;
  }
  return CBaseDialog2::OnCommand(wParam, lParam);
}

void CKontostellningDlg::OnNcDestroy() {
  created_ = false;
  CBaseDialog2::OnNcDestroy();
  if (TheWindow() == this) TheWindow() = nullptr;
  if (ownsItself_) delete this;
}

void OpenResultWindow() {
  if (CKontostellningDlg* window = TheWindow()) {
    window->SetFocus();
    return;
  }
  auto window = std::make_unique<CKontostellningDlg>();
  if (!window->CreateModeless(nullptr)) return;
  window->ownsItself_ = true;  // from here the window deletes itself when it is destroyed
  window.release();
}

void CloseResultWindow() {
  if (CKontostellningDlg* window = TheWindow()) window->DestroyWindow();
}

void RefreshResultWindow(bool unbooked, bool booked, bool classNine, bool previousYear) {
  if (CKontostellningDlg* window = TheWindow()) window->Refresh(unbooked, booked, classNine, previousYear);
}

CKontostellningDlg* GetResultWindow() { return TheWindow(); }
