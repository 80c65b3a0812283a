#include "framework/gridwindows/kalenderdialog.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/datecontrol.h"
#include "framework/gridwindows/datecontroldata.h"
#include "framework/gridwindows/dialogcombo.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"

namespace {

bool closeInProgress = false;
bool syncInProgress = false;

const DialogItemTemplate kKalenderdialogItems[] = {{kDateControlClass, "", kKalenderControlId, 0, 0, 202, 113, WS_VISIBLE}};
const DialogTemplate kKalenderdialogTemplate{int(kKalenderTemplate), WS_POPUP | WS_BORDER | DS_SETFONT, 0, 0, 0, 203, 114, "",
                               "MS Sans Serif", 8, kKalenderdialogItems};
const CDialogTemplateRegistration kKalenderdialogRegistration("Fjolmar2012", kKalenderdialogTemplate);

// Registers the calendar's window class for the life of the program.
struct CDateControlClass {
  CDateControlClass() { CPDateControl::RegisterWindowClass(); }
  ~CDateControlClass() { CPDateControl::UnregisterWindowClass(); }
};

}  // namespace

CPKalenderDialog::CPKalenderDialog(CWnd* owner) : CPBaseComboDialog(kKalenderTemplate, owner, nullptr) {
  static const CDateControlClass registered;
}

CPKalenderDialog::~CPKalenderDialog() {
  if (CPDateControlData* data = GetDateData()) data->DestroyControl();
}

CPDateControlData* CPKalenderDialog::GetDateData() const { return DYNAMIC_DOWNCAST(CPDateControlData, data_); }

bool CPKalenderDialog::Show(CWnd* owner, CPDialogComboEdit* edit, const RECT& anchor) {
  Remember(edit, anchor);
  return Create(kKalenderTemplate, owner) != FALSE;
}

BOOL CPKalenderDialog::OnInitDialog() {
  CPDialog2::OnInitDialog();
  CRect calendar;
  if (CPDateControlData* data = GetDateData()) {
    data->CreateControl(this, kKalenderControlId);
    data->SetCombo(GetCombo());
    data->SetFocusOnClick(false);
    data->SetMultiSelect(false);
    data->GetControlRect(&calendar);
    data->SetAlwaysShowFocus(true);
    CString text;
    if (edit_) edit_->GetWindowText(text);
    CPDate typed;
    typed.Parse(text);
    int position = -1;
    const CPDate first = data->GetFirstSelected(position);
    if (first != typed || position != -1) {
      data->ClearSelection();
      data->SelectDate(typed, false);
    }
    if (!typed.IsValid()) typed = data->GetDefaultDate();
    data->ShowDate(typed);
  } else {
    GetClientRect(&calendar);
  }
  RECT work{};
  GetWorkArea(work);
  CRect frame;
  GetWindowRect(&frame);
  CRect client;
  GetClientRect(&client);
  const int width = calendar.Width() + frame.Width() - client.Width();
  const int height = calendar.Height() + frame.Height() - client.Height();
  CPoint at = PlaceAtAnchor(work, width, height);
  if (at.x < 0) at.x = 0;
  SetWindowPos(nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  return FALSE;
}

bool CPKalenderDialog::OnEditKeyDown(UINT key, UINT repeat, UINT flags) {
  CPDateControlData* data = GetDateData();
  return data && data->HandleKeyDown(key, repeat, flags);
}

bool CPKalenderDialog::OnEditChar(UINT ch, UINT repeat, UINT flags) {
  CPDateControlData* data = GetDateData();
  return data && data->HandleChar(ch, repeat, flags);
}

void CPKalenderDialog::SyncEditFromSelection() {
  if (syncInProgress || !edit_) return;
  syncInProgress = true;
  CPDateControlData* data = GetDateData();
  CString text;
  edit_->GetWindowText(text);
  CPDate typed;
  typed.Parse(text);
  int position = -1;
  const CPDate first = data ? CPDate(data->GetFirstSelected(position)) : CPDate();
  if (!data || typed == first) {
    syncInProgress = false;
    return;
  }
  if (!data->IsSelectionEmpty()) {
    DWORD start = 0, end = 0;
    edit_->SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    if (text.IsEmpty()) start = end = 0x7FFF;
    edit_->WriteTextQuietly(first.GetText(2, '-'));
    edit_->SendMessage(EM_SETSEL, start, end);
    edit_->SendMessage(EM_SCROLLCARET);
  }
  if (CPDialogCombo* combo = GetCombo()) {
    combo->SetChangedFlag(true);
    notifying_ = true;
    if (!NotifyOwner(0x300)) {
      syncInProgress = false;
      return;
    }
    notifying_ = false;
  }
  syncInProgress = false;
}

LRESULT CPKalenderDialog::OnCtrlChanged(WPARAM, LPARAM) {
  SyncEditFromSelection();
  return 0;
}

bool CPKalenderDialog::Close(bool accept, bool) {
  if (active_ || notifying_ || closeInProgress) return false;
  closeInProgress = true;
  if (edit_) edit_->ClearAnchor();
  if (accept) OnOK();
  else OnCancel();
  closeInProgress = false;
  return true;
}

void CPKalenderDialog::OnOK() {
  SyncEditFromSelection();
  if (WasDestroyed() || !m_hWnd) return;
  destroying_ = true;
  DestroyWindow();
}

void CPKalenderDialog::OnCancel() {
  destroying_ = true;
  DestroyWindow();
}

void CPKalenderDialog::OnDestroy() {
  destroying_ = true;
  CPDialog2::OnDestroy();
}

LRESULT CPKalenderDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS) {
    const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
    Close(false, false);
    return result;
  }
  return CPBaseComboDialog::WindowProc(message, wParam, lParam);
}

void CPKalenderDialog::PostNcDestroy() {
  EndOfLife();
  delete this;
}
