#pragma once
// The framework objects of the standard controls: each wraps the control's messages.

#include "platform/appfw/wnd.h"
#include "platform/ui/progress.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
  UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, WPARAM(pushed)); }
  UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(maxChars)); }
  UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
  BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
  BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, WPARAM(modified)); }
  int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  int AddString(const char* text) { return int(SendMessage(LB_ADDSTRING, 0, Text(text))); }
  int InsertString(int index, const char* text) { return int(SendMessage(LB_INSERTSTRING, WPARAM(index), Text(text))); }
  int DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
  int GetSel(int index) const { return int(SendMessage(LB_GETSEL, WPARAM(index))); }
  int SetSel(int index, BOOL select = TRUE) { return int(SendMessage(LB_SETSEL, WPARAM(select), index)); }
  int GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }
  int GetSelItems(int maxItems, int* items) const;
  int GetText(int index, CString& text) const;
  int GetTextLen(int index) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(index))); }
  int FindString(int start, const char* text) const { return int(SendMessage(LB_FINDSTRING, WPARAM(start), Text(text))); }
  int FindStringExact(int start, const char* text) const {
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(start), Text(text)));
  }
  int SelectString(int start, const char* text) { return int(SendMessage(LB_SELECTSTRING, WPARAM(start), Text(text))); }
  uintptr_t GetItemData(int index) const { return uintptr_t(SendMessage(LB_GETITEMDATA, WPARAM(index))); }
  int SetItemData(int index, uintptr_t data) { return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
  int GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int index) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(index))); }

 private:
  static LPARAM Text(const char* text) { return LPARAM(reinterpret_cast<intptr_t>(text)); }
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  int AddString(const char* text) { return int(SendMessage(CB_ADDSTRING, 0, Text(text))); }
  int InsertString(int index, const char* text) { return int(SendMessage(CB_INSERTSTRING, WPARAM(index), Text(text))); }
  int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
  int GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
  int FindString(int start, const char* text) const { return int(SendMessage(CB_FINDSTRING, WPARAM(start), Text(text))); }
  int FindStringExact(int start, const char* text) const {
    return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(start), Text(text)));
  }
  int SelectString(int start, const char* text) { return int(SendMessage(CB_SELECTSTRING, WPARAM(start), Text(text))); }
  uintptr_t GetItemData(int index) const { return uintptr_t(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
  int SetItemData(int index, uintptr_t data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
  BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
  BOOL SetEditSel(int start, int end) { return BOOL(SendMessage(CB_SETEDITSEL, 0, LPARAM(MAKELONG(WORD(start), WORD(end))))); }
  BOOL LimitText(int maxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(maxChars))); }
  int SetDroppedWidth(UINT width) { return int(SendMessage(CB_SETDROPPEDWIDTH, width)); }

 private:
  static LPARAM Text(const char* text) { return LPARAM(reinterpret_cast<intptr_t>(text)); }
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
  int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE) { ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw); }
  BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE) { return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw); }
  BOOL GetScrollInfo(SCROLLINFO* info) const { return ::GetScrollInfo(m_hWnd, SB_CTL, info); }
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
  void GetRange(int& lower, int& upper) const {
    PBRANGE range;
    SendMessage(PBM_GETRANGE, TRUE, LPARAM(reinterpret_cast<intptr_t>(&range)));
    lower = range.iLow;
    upper = range.iHigh;
  }
  int SetPos(int position) { return int(SendMessage(PBM_SETPOS, WPARAM(position))); }
  int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
  int SetStep(int step) { return int(SendMessage(PBM_SETSTEP, WPARAM(step))); }
};
