#include "platform/appfw/dataexchange.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/appfw/wnd.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"

namespace {

CString ControlText(HWND control) {
  CString text;
  CWnd::FromHandle(control)->GetWindowText(text);
  return text;
}

// A whole number in the text (spaces around allowed); false when the text is anything else or out of range.
bool ParseInteger(const CString& text, long long minValue, long long maxValue, long long& out) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = strtoll(trimmed.c_str(), &end, 10);
  if (errno || !end || *end || value < minValue || value > maxValue) return false;
  out = value;
  return true;
}

template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, long long minValue, long long maxValue, const char* format) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    SetWindowText(control, text);
    return;
  }
  long long parsed = 0;
  if (!ParseInteger(ControlText(control), minValue, maxValue, parsed)) {
    dx->Fail();
    return;
  }
  value = T(parsed);
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  if (m_bFailed) return nullptr;
  const HWND control = m_pDlgWnd ? GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  const HWND control = PrepareCtrl(id);
  m_bEditLastControl = control != nullptr;
  return control;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  MessageBeep(0);
  if (!m_hWndLastControl) return;
  SetFocus(m_hWndLastControl);
  if (m_bEditLastControl) SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate)
    value = ControlText(control);
  else
    SetWindowText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, INT32_MIN, INT32_MAX, "%d"); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, 0, UINT32_MAX, "%u"); }

void DDX_Text(CDataExchange* dx, int id, double& value) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    snprintf(text, sizeof text, "%.15g", value);
    SetWindowText(control, text);
    return;
  }
  CString text = ControlText(control);
  text.Trim();
  char* end = nullptr;
  const double parsed = strtod(text.c_str(), &end);
  if (text.IsEmpty() || !end || *end) {
    dx->Fail();
    return;
  }
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  const HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate)
    value = int(SendMessage(control, BM_GETCHECK, 0, 0));
  else
    SendMessage(control, BM_SETCHECK, WPARAM(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  const HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT)) {
    if (button != first && (GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP)) break;
    if (!(SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  const HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate)
    index = int(SendMessage(control, LB_GETCURSEL, 0, 0));
  else
    SendMessage(control, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  const HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    if (SendMessage(control, LB_SELECTSTRING, WPARAM(-1), LPARAM(reinterpret_cast<intptr_t>(value.c_str()))) == LB_ERR)
      SendMessage(control, LB_SETCURSEL, WPARAM(-1), 0);
    return;
  }
  const LRESULT index = SendMessage(control, LB_GETCURSEL, 0, 0);
  value.Empty();
  if (index == LB_ERR) return;
  const LRESULT length = SendMessage(control, LB_GETTEXTLEN, WPARAM(index), 0);
  SendMessage(control, LB_GETTEXT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(value.GetBufferSetLength(int(length)))));
  value.ReleaseBuffer();
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  const HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate)
    index = int(SendMessage(control, CB_GETCURSEL, 0, 0));
  else
    SendMessage(control, CB_SETCURSEL, WPARAM(index), 0);
}

namespace {

void ExchangeComboString(CDataExchange* dx, int id, CString& value, UINT findMessage) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = ControlText(control);
    return;
  }
  const LRESULT index = SendMessage(control, findMessage, WPARAM(-1), LPARAM(reinterpret_cast<intptr_t>(value.c_str())));
  if (index != CB_ERR)
    SendMessage(control, CB_SETCURSEL, WPARAM(index), 0);
  else
    SetWindowText(control, value);
}

}  // namespace

void DDX_CBString(CDataExchange* dx, int id, CString& value) { ExchangeComboString(dx, id, value, CB_FINDSTRING); }
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  ExchangeComboString(dx, id, value, CB_FINDSTRINGEXACT);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  const HWND child = dx->PrepareCtrl(id);
  if (child) control.SubclassWindow(child);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (!dx->m_bSaveAndValidate) {
    if (dx->m_hWndLastControl && dx->m_bEditLastControl)
      SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, WPARAM(maxChars), 0);
    return;
  }
  if (!dx->m_bFailed && value.GetLength() > maxChars) dx->Fail();
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (dx->m_bSaveAndValidate && !dx->m_bFailed && (value < minValue || value > maxValue)) dx->Fail();
}
