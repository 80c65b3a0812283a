#include "platform/appfw/controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

void CEdit::GetSel(int& start, int& end) const {
  DWORD first = 0, last = 0;
  SendMessage(EM_GETSEL, WPARAM(reinterpret_cast<uintptr_t>(&first)), LPARAM(reinterpret_cast<intptr_t>(&last)));
  start = int(first);
  end = int(last);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WPARAM(intptr_t(start)), end); }

void CEdit::ReplaceSel(const char* text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, WPARAM(canUndo), LPARAM(reinterpret_cast<intptr_t>(text)));
}

int CListBox::GetSelItems(int maxItems, int* items) const {
  return int(SendMessage(LB_GETSELITEMS, WPARAM(maxItems), LPARAM(reinterpret_cast<intptr_t>(items))));
}

int CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  if (length < 0) {
    text.Empty();
    return length;
  }
  SendMessage(LB_GETTEXT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(text.GetBufferSetLength(length))));
  text.ReleaseBuffer(length);
  return length;
}

int CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  if (length < 0) {
    text.Empty();
    return length;
  }
  SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(text.GetBufferSetLength(length))));
  text.ReleaseBuffer(length);
  return length;
}
