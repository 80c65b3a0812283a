/*
 * Runs the modal print centre: a tick list of print lists, one settings page per list, the page
 * range, copies and the output buttons. ShowPrintCentral resets and prepares the program-wide
 * settings before the dialog opens, and the dialog then edits that same object in place. Item n of
 * the part list and tabs_[n] stand for the same print list, so one index serves both. A change on
 * a page runs that page's rules and then the centre's OnCommitted, which copies range and copies
 * into the settings, refreshes the pages and sets the output buttons. RunOutput commits once more
 * and hands the settings to RunPrintCentral.
 */
#include "windows/printcentre/printcentraldlg.h"

#include <algorithm>

#include "closing/document/data/closingfileversion.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/settings/startstate.h"
#include "framework/controls/editinput.h"
#include "framework/controls/spin.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/printerchoice.h"
#include "framework/filesystem/fileops.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/commands/framecommands.h"
#include "framework/values/format.h"
#include "platform/appfw/mdiframe.h"
#include "platform/base/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/pages/kontodlg.h"
#include "windows/accounts/pages/kontosammandlg.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/forms/window/appendixprint.h"
#include "windows/forms/window/bilageview.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/pageviews.h"
#include "windows/printcentre/printcentralsettings.h"
#include "windows/printcentre/printcentralsources.h"
#include "windows/printcentre/printmargins.h"
#include "windows/printcentre/printtabs.h"

namespace {

constexpr DWORD kCentralTab = WS_VISIBLE | WS_TABSTOP;
// The order here is the tab order. The page area lacks WS_VISIBLE because it only marks the
// rectangle where OnInitDialog places the settings pages. The check state text and the button that
// runs the check share one spot, and OnInitDialog shows just one of them. WS_GROUP on the first
// radio button opens the radio group, and on the "from" field it closes it again.
const DialogItemTemplate kCentralItems[] = {
    {WC_STATIC, "&Välj utskrifter:", -1, 7, 5, 110, 8, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_PC_PARTS, 7, 15, 120, 124,
     kCentralTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT},
    {WC_BUTTON, "Inställningar", IDC_PC_SETTINGS_GROUP, 133, 5, 210, 134, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "", IDC_PC_PAGE_AREA, 138, 15, 200, 120, 0},
    {WC_STATIC, "", IDC_PC_CHECK_STATE, 7, 145, 250, 9, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "Vis&a ...", IDC_PC_SHOW_CHECK, 263, 143, 80, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Gör fjolmarskontroll ...", IDC_PC_RUN_CHECK, 7, 143, 100, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Spara u&tskriftslista ...", IDC_PC_SAVE_LIST, 7, 161, 100, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Hämta utskri&ftslista ...", IDC_PC_LOAD_LIST, 112, 161, 100, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_STATIC, "Ingen utskriftslista vald", IDC_PC_LIST_NAME, 218, 163, 125, 9, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_BUTTON, "Alla &sidor", IDC_PC_ALL_PAGES, 7, 182, 55, 10, kCentralTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Si&da", IDC_PC_PAGES, 65, 182, 30, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_EDIT, "", IDC_PC_FROM, 97, 180, 35, 12, kCentralTab | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "-", -1, 135, 182, 6, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_PC_TO, 142, 180, 35, 12, kCentralTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Antal k&opior:", -1, 188, 182, 45, 8, WS_VISIBLE},
    {WC_EDIT, "1", IDC_PC_COPIES, 235, 180, 30, 12, kCentralTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Skrivare:", -1, 7, 200, 35, 8, WS_VISIBLE},
    {WC_STATIC, "", IDC_PC_PRINTER_NAME, 45, 200, 150, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_BUTTON, "&Justera ...", IDC_PC_PRINT_ADJUST, 200, 197, 58, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Skrivar&inställning", IDC_PC_PRINTER_SETUP, 263, 197, 80, 13, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Skriv &ut", IDC_PC_PRINT, 7, 218, 52, 14, kCentralTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "F&örh.granska", IDC_PC_PREVIEW, 64, 218, 52, 14, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&PDF-fil ...", IDC_PC_PDF, 121, 218, 52, 14, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&E-post ...", IDC_PC_MAIL, 178, 218, 52, 14, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 235, 218, 52, 14, kCentralTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 292, 218, 52, 14, kCentralTab | BS_PUSHBUTTON},
};
const DialogTemplate kCentralTemplate{int(IDD_PRINT_CENTRAL), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                      0, 0, 0, 350, 239, "Utskriftscentral", "MS Sans Serif", 8, kCentralItems,
                                      nullptr};
const CDialogTemplateRegistration kCentralRegistration("Fjolmar2012", kCentralTemplate);

constexpr int kCentralNumberFlags = kEditEditable | kEditInteger | kEditNoMinus;
constexpr int kNoPrintListName = -1;

// Gives 0 for a field that is not attached yet, is empty or holds a negative number. Callers read
// 0 as "not given": an open end for the last page, one copy for the copies.
int EditNumber(CPEdit& edit) {
  if (!edit.m_hWnd || edit.GetText().IsEmpty()) return 0;
  const LONG value = edit.GetInt();
  return value < 0 ? 0 : int(value);
}

// The tick is part of the item's text, so ticking a list means replacing its item; see TogglePart.
CString PartItemText(CPrintTab& tab) { return CString(tab.IsChosen() ? "[X]  " : "[  ]  ") + tab.GetCaption(); }

// The inverse of EditNumber: 0 shows as an empty field, and an empty field reads as 0.
CString NumberText(int value) { return value == 0 ? CString() : Format("%d", value); }

// The page dialog a view shows: its first child that is a page dialog.
CWnd* PageDialogOf(CWnd* view) {
  if (!view || !view->m_hWnd) return nullptr;
  // Looks at direct children only. A child window without a permanent CWnd gives null, which the
  // dynamic_cast passes on as null, so it is skipped.
  for (HWND child = ::GetWindow(view->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* window = CWnd::FromHandlePermanent(child);
    if (dynamic_cast<CBaseDialog*>(window)) return window;
  }
  return nullptr;
}

// The lists the main window's active page chooses.
void PreselectByActivePage(CPrintCentralSettings& settings, CMDIFrameWnd* mainWindow) {
  CMDIChildWnd* child = mainWindow ? mainWindow->MDIGetActive() : nullptr;
  CView* view = child ? child->GetActiveView() : nullptr;
  if (!view) return;
  CWnd* page = PageDialogOf(view);
  // The first match wins. Account pages are known by their dialog inside the view, the
  // transactions by being that very view, the appendix and annual report views by their type.
  // Another page leaves the settings unticked, as they were prepared.
  if (dynamic_cast<CKontoSammandlg*>(page) || dynamic_cast<CKontoDlg*>(page)) {
    settings.konto.Vald = CInt(1);
    settings.konto.BaraAnvanda = CInt(1);
  } else if (view == GetPageViewTable().GetView(kViewTrans)) {
    settings.transaktioner.Vald = CInt(1);
    settings.transaktioner.Urval = CInt(0);
  } else if (dynamic_cast<CBilageListDialogView*>(view) || dynamic_cast<CBilageView*>(view)) {
    CBilagePrintInfoData& appendices = settings.bilage;
    appendices.Vald = CInt(1);
    appendices.Bilagor = CInt(1);
    appendices.BilagorUtanAtg = CInt(1);
    appendices.BilagorMedAtg = CInt(0);
    appendices.MedSignOchDatum = CInt(1);
    // The current appendix is found through CurrentFormType and CurrentFormIndex, so
    // PreparePrintCentral must have filled these before it preselects.
    appendices.BlkUrval = CInt(kAppendixCurrent);
  } else if (dynamic_cast<CARDialogView*>(view)) {
    settings.arsRedovisning.Vald = CInt(1);
  }
}

CString FormFieldText(CBlkData& form, int fieldId) {
  // Zeroed from the start, so a field that writes nothing reads as an empty string.
  char text[256] = {};
  form.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
  return text;
}

}  // namespace

// ---- CPrintTab ----

CPrintTab::CPrintTab(UINT templateId, CPrintCentralDlg& central, CPrintListRecord& record, const char* caption)
    : CBaseDialog(templateId, &central), central_(central), record_(record), caption_(caption) {}

bool CPrintTab::IsChosen() const { return record_.IsChosen(); }

void CPrintTab::OnCancel() { central_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// Changes the record only. The caller must renew the item's text and enable or disable the page,
// as TogglePart does through ShowCurrentPage.
void CPrintTab::SetChosen(bool chosen) { record_.Vald = CInt(chosen ? 1 : 0); }

BOOL CPrintTab::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The controls must be bound before the rules run, because the rules go by the bound values. The
  // -1 says that no single control caused the call.
  Bind();
  ApplyRules(-1);
  // FALSE keeps Windows from moving the focus into a page while the centre is still creating its
  // pages.
  return FALSE;
}

void CPrintTab::EnablePage(bool enable) {
  if (!m_hWnd) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::EnableWindow(child, enable);
  // Enabling every control also enables those that the rules keep disabled, so the rules have to
  // run again afterwards. The enabling_ flag stops an endless round if a page's rules themselves
  // call EnablePage.
  if (!enable || enabling_) return;
  enabling_ = true;
  ApplyRules(-1);
  enabling_ = false;
}

// The rules are skipped for a list that is not ticked, since they could enable single controls on
// a page that EnablePage has disabled as a whole.
void CPrintTab::Refresh() {
  if (m_hWnd && IsChosen()) ApplyRules(-1);
  if (IsChosen()) central_.UpdateOutputButtons();
}

// The base class handles the commit first, then the rules run for the control that changed.
// OnCommitted afterwards refreshes all pages, so a ticked page's rules run a second time with -1;
// rules must therefore give the same result when repeated.
LRESULT CPrintTab::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlCommitted(wParam, lParam);
  if (IsChosen()) ApplyRules(LOWORD(DWORD(wParam)));
  central_.OnCommitted();
  return result;
}

// ---- CPrintCentralDlg ----

CPrintCentralDlg::CPrintCentralDlg(CPrintCentralSettings& settings, CWnd* parent)
    : CBaseDialog(IDD_PRINT_CENTRAL, parent), settings_(settings) {
  // Only the page objects are made here. Their windows need the dialog's window as parent and come
  // in OnInitDialog.
  tabs_ = MakePrintTabs(*this, settings_);
}

// The windows must go while their page objects still exist. A page that never got a window, or has
// already lost it, is skipped.
CPrintCentralDlg::~CPrintCentralDlg() {
  for (auto& tab : tabs_)
    if (tab->m_hWnd) tab->DestroyWindow();
}

BOOL CPrintCentralDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // With the check before printing switched on, the dialog shows the number of findings and a
  // button to view them; otherwise it shows the button that runs the check in the same place.
  const bool checkFirst = GetProgramPrintSettings().checkBeforePrint != 0;
  ShowControl(IDC_PC_CHECK_STATE, checkFirst);
  ShowControl(IDC_PC_SHOW_CHECK, checkFirst);
  ShowControl(IDC_PC_RUN_CHECK, !checkFirst);
  EnableControl(IDC_PC_RUN_CHECK, !checkFirst);
  if (checkFirst) {
    int errors = 0, warnings = 0;
    CountClosingCheck(errors, warnings);
    SetDlgItemText(IDC_PC_CHECK_STATE,
                   "Fjolmarskontrollen innehåller " + FindingCountText(errors, warnings));
    // There is something to show as soon as either count is above zero: 0 errors and 2 warnings
    // enable the button, 0 and 0 disable it.
    EnableControl(IDC_PC_SHOW_CHECK, errors + warnings > 0);
  }
  SetDlgItemText(IDC_PC_LIST_NAME, "Ingen utskriftslista är vald");
  CRect area;
  GetControlRect(IDC_PC_PAGE_AREA, &area);
  area.top += 2;
  // Each page stands in the tab order where its area does, after the part list.
  CWnd* before = GetDlgItem(IDC_PC_PAGE_AREA);
  for (auto& tab : tabs_) {
    tab->Create(tab->GetTemplateId(), this);
    // Each page is put directly behind the same control, so the pages end up in reverse order
    // among themselves. That does not disturb the tab order, as only one page is visible at a
    // time.
    tab->SetWindowPos(before, area.left, area.top, area.Width(), area.Height(), SWP_NOACTIVATE);
    tab->ShowWindow(SW_HIDE);
  }
  CString driver, device, port;
  GetPrinterNames(driver, device, port);
  SetDlgItemText(IDC_PC_PRINTER_NAME, device);
  range_.AttachGroup(this, IDC_PC_ALL_PAGES, IDC_PC_PAGES);
  for (auto [edit, id] : {std::pair{&from_, IDC_PC_FROM}, std::pair{&to_, IDC_PC_TO}, std::pair{&copies_, IDC_PC_COPIES}}) {
    edit->Attach(this, id, kCentralNumberFlags);
    CPMScroll::AttachTo(edit, true);
  }
  // The fields must hold the settings' values before FillPartList runs, because it ends in
  // OnCommitted, which writes whatever the fields show back into the settings.
  range_.SelectValue(IntOf(settings_.AllPages) ? IDC_PC_ALL_PAGES : IDC_PC_PAGES);
  from_.SetText(NumberText(IntOf(settings_.FromPage)));
  to_.SetText(NumberText(IntOf(settings_.ToPage)));
  // Copies start at 1 each time the dialog opens, whatever the settings hold.
  copies_.SetText("1");
  FillPartList();
  OnCommitted();
  return TRUE;
}

void CPrintCentralDlg::FillPartList() {
  SendDlgItemMessage(IDC_PC_PARTS, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < tabs_.size(); ++i) {
    // The list box has no sort style, so items keep the order of tabs_. TogglePart and
    // ShowCurrentPage use the item's position directly as the tab index and would pick the wrong
    // page in a sorted list.
    const int at = int(SendDlgItemMessage(IDC_PC_PARTS, LB_ADDSTRING, 0, LPARAM(PartItemText(*tabs_[i]).c_str())));
    SendDlgItemMessage(IDC_PC_PARTS, LB_SETITEMDATA, WPARAM(at), LPARAM(i));
  }
  for (auto& tab : tabs_) tab->EnablePage(tab->IsChosen());
  // The last chosen list in list order ends as the current item.
  int current = 0;
  // There is deliberately no break: with items 1 and 4 ticked the loop ends at 4, and with none
  // ticked the first item stays current.
  for (int i = 0; i < GetTabCount(); ++i)
    if (tabs_[size_t(i)]->IsChosen()) current = i;
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the page has to be shown by an explicit call.
  SendDlgItemMessage(IDC_PC_PARTS, LB_SETCURSEL, WPARAM(current), 0);
  ShowCurrentPage();
}

void CPrintCentralDlg::ShowCurrentPage() {
  const int item = int(SendDlgItemMessage(IDC_PC_PARTS, LB_GETCURSEL, 0, 0));
  currentItem_ = item;
  // The old page is hidden by its remembered index. With no selection LB_GETCURSEL gives -1, and
  // then no page is shown and the group box gets its plain heading.
  if (shownPage_ >= 0 && shownPage_ != item) tabs_[size_t(shownPage_)]->ShowWindow(SW_HIDE);
  if (item < 0 || item >= GetTabCount()) {
    shownPage_ = -1;
    SetDlgItemText(IDC_PC_SETTINGS_GROUP, "Inställningar");
  } else {
    CPrintTab& tab = *tabs_[size_t(item)];
    shownPage_ = item;
    tab.ShowWindow(SW_SHOW);
    tab.EnablePage(tab.IsChosen());
    SetDlgItemText(IDC_PC_SETTINGS_GROUP, Format("Inställningar %s", tab.GetCaption()));
    tab.Invalidate();
  }
  // Each change of item or tick passes here and clears the name of the loaded print list. Code
  // that wants a name to stay must set it after this call, as OnLoadPrintList does.
  SetDlgItemText(IDC_PC_LIST_NAME, "Ingen utskriftslista är vald");
  OnCommitted();
}

void CPrintCentralDlg::ShowPartItem(int index) {
  SendDlgItemMessage(IDC_PC_PARTS, LB_SETCURSEL, WPARAM(index), 0);
  ShowCurrentPage();
}

void CPrintCentralDlg::TogglePart(int index) {
  // Also catches the -1 that a double-click without a current item would bring.
  if (index < 0 || index >= GetTabCount()) return;
  CPrintTab& tab = *tabs_[size_t(index)];
  tab.SetChosen(!tab.IsChosen());
  // A list box cannot change an item's text, so the item is deleted and inserted again at the same
  // position. That loses its data and the selection, which are both set again below.
  SendDlgItemMessage(IDC_PC_PARTS, LB_DELETESTRING, WPARAM(index), 0);
  SendDlgItemMessage(IDC_PC_PARTS, LB_INSERTSTRING, WPARAM(index), LPARAM(PartItemText(tab).c_str()));
  SendDlgItemMessage(IDC_PC_PARTS, LB_SETITEMDATA, WPARAM(index), LPARAM(index));
  ShowPartItem(index);
}

void CPrintCentralDlg::UpdateOutputButtons() {
  const bool any = settings_.IsAnyPrintable();
  for (int id : {IDC_PC_PRINT, IDC_PC_PREVIEW, IDC_PC_PDF, IDC_PC_MAIL}) EnableControl(id, any);
}

void CPrintCentralDlg::OnCommitted() {
  // Nothing may be read until from_ is attached. OnInitDialog creates the pages before the range
  // fields, and a commit from a page at that time would write empty values over the settings.
  if (!m_hWnd || !from_.m_hWnd) return;
  settings_.AllPages = CInt(range_.GetValue() == IDC_PC_ALL_PAGES ? 1 : 0);
  settings_.FromPage = CInt(EditNumber(from_));
  settings_.ToPage = CInt(EditNumber(to_));
  // An empty field or 0 counts as one copy. The field itself keeps what the user typed.
  settings_.Copies = CInt(std::max(1, EditNumber(copies_)));
  for (auto& tab : tabs_) tab->Refresh();
  UpdateOutputButtons();
}

// "Alla sidor" again once the range says no more than all pages.
void CPrintCentralDlg::SelectRangeRadio() {
  const CString from = from_.GetText(), to = to_.GetText();
  // Examples: empty to empty and 1 to empty mean all pages; 2 to empty and 1 to 5 mean a range.
  range_.SelectValue((from.IsEmpty() || from == "1") && to.IsEmpty() ? IDC_PC_ALL_PAGES : IDC_PC_PAGES);
}

// While the user types, only the radio button follows. The settings wait for the commit.
LRESULT CPrintCentralDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  if (id == IDC_PC_FROM || id == IDC_PC_TO) SelectRangeRadio();
  return CBaseDialog::OnCtrlChanged(wParam, lParam);
}

LRESULT CPrintCentralDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlCommitted(wParam, lParam);
  OnCommitted();
  return result;
}

LRESULT CPrintCentralDlg::OnCtrlSpin(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // The step sits in the high word and is signed. Without the cast to SHORT a step down, 0xFFFF,
  // would be read as 65535 instead of -1.
  const int step = SHORT(HIWORD(DWORD(wParam)));
  if (id == IDC_PC_FROM || id == IDC_PC_TO) {
    StepPageRange(id == IDC_PC_TO ? 1 : 0, from_, to_, step);
    SelectRangeRadio();
  } else if (id == IDC_PC_COPIES) {
    // Stepping down from 1 gives 0, which is raised to 1 again.
    copies_.SetText(Format("%d", std::max(1, EditNumber(copies_) + step)));
  } else {
    return CBaseDialog::OnCtrlSpin(wParam, lParam);
  }
  OnCommitted();
  return 1;
}

void CPrintCentralDlg::RunOutput(int output) {
  // Reads the fields once more, so a number that was typed but not yet committed counts in this
  // output.
  OnCommitted();
  RunPrintCentral(settings_, output, *output_);
}

BOOL CPrintCentralDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  const int code = HIWORD(DWORD(wParam));
  // The part list must be handled before the test for BN_CLICKED below, since its selection and
  // double-click codes differ from BN_CLICKED and would be passed on to the base class.
  if (id == IDC_PC_PARTS) {
    const int item = int(SendDlgItemMessage(IDC_PC_PARTS, LB_GETCURSEL, 0, 0));
    if (code == LBN_SELCHANGE) ShowCurrentPage();
    if (code == LBN_DBLCLK) TogglePart(item);
    return TRUE;
  }
  if (code != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_PC_PRINT: RunOutput(kOutputPrinter); return TRUE;
    case IDC_PC_PREVIEW: RunOutput(kOutputPreview); return TRUE;
    case IDC_PC_PDF: RunOutput(kOutputPdf); return TRUE;
    case IDC_PC_MAIL: RunOutput(kOutputMail); return TRUE;
    case IDC_PC_PRINTER_SETUP: ChoosePrinter(this, IDC_PC_PRINTER_NAME); return TRUE;
    case IDC_PC_PRINT_ADJUST: {
      CPrintMargins adjustment(IDD_PRINT_MARGINS, this);
      adjustment.DoModal();
      return TRUE;
    }
    case IDC_PC_SAVE_LIST: OnSavePrintList(); return TRUE;
    case IDC_PC_LOAD_LIST: OnLoadPrintList(); return TRUE;
    // Both buttons open the same check dialog; which of them is visible was settled in
    // OnInitDialog.
    case IDC_PC_SHOW_CHECK:
    case IDC_PC_RUN_CHECK:
      // Going to a finding (the check ends with its button's id) closes the print centre, so that the finding can
      // be shown.
      if (RunClosingCheckDialog(AfxGetMainWnd()) == IDC_CD_GOTO) EndDialog(IDCANCEL);
      return TRUE;
    default: break;
  }
  if (id == IDC_PC_ALL_PAGES || id == IDC_PC_PAGES) {
    OnCommitted();
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}

// Space on the part list ticks or clears the current item.
LRESULT CPrintCentralDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The list box sends this message because of LBS_WANTKEYBOARDINPUT: the key is in the low word,
  // the caret's item in the high word. The answer -2 says that the key is fully handled, so the
  // list box does nothing more with it.
  if (message == WM_VKEYTOITEM && LOWORD(DWORD(wParam)) == VK_SPACE) {
    TogglePart(HIWORD(DWORD(wParam)));
    return -2;
  }
  // The answer -1 leaves other keys, such as the arrows, to the list box's normal handling.
  if (message == WM_VKEYTOITEM) return -1;
  return CBaseDialog::WindowProc(message, wParam, lParam);
}

CString CPrintCentralDlg::PrintListFolder(bool saving) {
  CString folder = CString(GetCurrentCompanyData().dataFolder.GetString());
  // The test for an empty folder comes first, as the index of the last character would otherwise
  // be -1.
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  folder += "Gemensamma filer\\";
  // A standalone start has one folder for print lists and gets no question.
  if (IsStandaloneStart()) {
    CreateFolderPath(folder);
    return folder;
  }
  folder += "Fjolmar\\";
  const char* question =
      saving ? "Du kan välja att spara utskriftslistan som din egen eller gemensam. Om du väljer att spara den som "
               "gemensam kan andra användare också använda utskriftslistan."
             : "Du kan hämta utskriftslistan bland dina egna utskriftslistor eller bland gemensamt sparade "
               "utskriftslistor.";
  // The answers are numbered from 1. Only 2 leads to the common folder; any other answer takes the
  // user's own.
  const int answer = PMessageBoxQuestion(question, "&Egen utskriftslista;&Gemensam utskriftslista");
  if (answer == 2) {
    folder += "Gemensam\\";
  } else {
    folder = OwnPrintListFolder(folder, CString(GetCurrentCompanyData().signature.GetString()));
    // The empty string tells the caller to stop. The user has been told the reason here, so the
    // callers add no message.
    if (folder.IsEmpty()) {
      PMessageBoxWarning("Din signatur kan inte användas som mappnamn för egna utskriftslistor. Ändra signaturen "
                         "eller välj en gemensam utskriftslista.",
                         "OK");
      return folder;
    }
  }
  // Done for loading too, so that the file dialog has an existing folder to open in.
  CreateFolderPath(folder);
  return folder;
}

void CPrintCentralDlg::OnSavePrintList() {
  OnCommitted();
  CString blocking;
  // Collects every hindrance, so the user sees them all in one message. Settings of lists that are
  // not ticked do not hinder saving.
  auto block = [&blocking](const char* line) { blocking += CString(line) + "\n\n"; };
  if (settings_.huvudbok.IsChosen() && (IntOf(settings_.huvudbok.AccountFrom) || IntOf(settings_.huvudbok.AccountTo)))
    block("intervall på 'Huvudbok'");
  if (settings_.bilage.IsChosen() && IntOf(settings_.bilage.BlkUrval) == kAppendixCurrent)
    block("'Aktuell bilaga' på 'Bilagor'");
  if (settings_.bilage.IsChosen() && IntOf(settings_.bilage.BlkUrval) == kAppendixPicked)
    block("'Utvalda bilagor' på 'Bilagor'");
  // A partial choice blocks saving: 3 of 5 documents ticked does, all 5 does not.
  if (settings_.arsRedovisning.IsChosen() &&
      settings_.arsRedovisning.CountSelected() != int(settings_.arsRedovisning.Documents.size()))
    block("urval bland dokumenten på 'Årsredovisning'");
  if (!blocking.IsEmpty()) {
    PMessageBoxWarning("Du har valt inställningen\n\n" + blocking +
                           "När du sparar en utskriftslista är den här inställningen inte möjlig. Gör om urvalet "
                           "och välj att spara igen.",
                       "OK");
    return;
  }
  const CString folder = PrintListFolder(true);
  if (folder.IsEmpty()) return;
  CPFileDialog dialog(FALSE, "*.rpt", "Utskriftslista.rpt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                      "Rapportfiler (*.rpt)|*.rpt|Alla filer (*.*)|*.*||", this, folder);
  dialog.SetTitle("Spara utskriftslista");
  if (dialog.DoModal() != IDOK) return;
  const bool saved = settings_.SaveToFile(dialog.GetPathName());
  SetDlgItemText(IDC_PC_LIST_NAME, dialog.GetFileTitle());
  if (saved) PMessageBoxInfo("Utskriftslistan är sparad", "OK");
}

void CPrintCentralDlg::OnLoadPrintList() {
  const CString folder = PrintListFolder(false);
  if (folder.IsEmpty()) return;
  CPFileDialog dialog(TRUE, "*.rpt", "*.rpt", OFN_HIDEREADONLY, "Rapportfiler (*.rpt)|*.rpt|Alla filer (*.*)|*.*||",
                      this, folder);
  dialog.SetTitle("Hämta utskriftslista");
  if (dialog.DoModal() != IDOK) return;
  // A file that is no print list leaves the choices as they were, and the user is told which file it was.
  if (!settings_.LoadFromFile(dialog.GetPathName(), loadedFileVersion)) {
    PMessageBoxWarning(Format("Kan inte läsa '%s'.", PathAsUserKnowsIt(dialog.GetPathName())), "OK");
    return;
  }
  // FillPartList clears the shown list name, so the name is set last. The range and copies shown
  // in the dialog stay in force after a load, because OnCommitted writes those fields into the
  // settings.
  FillPartList();
  OnCommitted();
  SetDlgItemText(IDC_PC_LIST_NAME, dialog.GetFileTitle());
}

// ---- Opening ----

void PreparePrintCentral(CPrintCentralSettings& settings, CMDIFrameWnd* mainWindow, bool preselect) {
  // The flag is program-wide, and RunPrintCentral leaves it set after a job with OLE appendices,
  // so it is cleared before each new opening.
  SetPrintWithoutSignature(false);
  settings.ResetAll();
  settings.AllPages = CInt(1);
  settings.FromPage = CInt(0);
  settings.ToPage = CInt(0);
  settings.Copies = CInt(1);
  CBilagePrintInfoData& appendices = settings.bilage;
  appendices.BlkUrval = CInt(kAppendixCurrent);
  CBlkData* form = mainWindow ? GetActiveFormBlock(*mainWindow) : nullptr;
  // Type and index -1 mean that no form is active.
  appendices.CurrentFormType = form ? form->GetFormType() : -1;
  appendices.CurrentFormIndex = form ? form->GetIndex() : -1;
  appendices.CurrentAppendixText.Empty();
  if (form) {
    appendices.CurrentAppendixText =
        FormFieldText(*form, kFieldAppendixNumber) + " " + FormFieldText(*form, kFieldTitle);
    // A form without number and title gets a single blank. An empty text thus means only that no
    // form is active.
    if (appendices.CurrentAppendixText.Trim().IsEmpty()) appendices.CurrentAppendixText = " ";
  }
  BuildAppendixList(appendices, false);
  settings.arsRedovisning.PreselectedDocument = -1;
  // The settings outlive the dialog, so documents from an earlier opening are removed before
  // collecting. SelectAll must come after the collecting to reach the new ones.
  settings.arsRedovisning.Documents.clear();
  GetPrintCentralSources().CollectAnnualReportDocuments(settings.arsRedovisning.Documents);
  settings.arsRedovisning.SelectAll(true);
  // Comes last, because the reset and the defaults above would undo its choices.
  if (preselect) PreselectByActivePage(settings, mainWindow);
}

void ShowPrintCentral(CMDIFrameWnd* mainWindow, bool preselect) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  // The settings are one program-wide object, which is why PreparePrintCentral has to run before
  // each dialog.
  CPrintCentralSettings& settings = GetPrintCentralSettings();
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  PreparePrintCentral(settings, mainWindow, preselect);
  if (app) app->EndWaitCursor();
  CPrintCentralDlg dialog(settings, mainWindow);
  dialog.DoModal();
}

void RegisterPrintCentreCommands(CFrameCommandTable& table) {
  table.Add(kCmdPrintCentre, kRuleLoaded | kRuleNoPreview,
            [](IFrameCommandHost& host) { ShowPrintCentral(&host.Frame(), false); });
  // This command is offered even without a loaded closing; ShowPrintCentral then returns without
  // doing anything.
  table.Add(kCmdPrintCentreForPage, kRuleAlways,
            [](IFrameCommandHost& host) { ShowPrintCentral(&host.Frame(), true); });
  // The same set-up as the print centre's "Skrivarinställning": the choice becomes the program's printer.
  table.Add(kCmdPrintSetup, kRuleAlways, [](IFrameCommandHost& host) { ChoosePrinter(&host.Frame(), 0); });
}
