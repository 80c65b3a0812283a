// CRichEditCtrl: the class library's face of the rich-edit control, each call one message.

#include "platform/richedit/richedit.h"

// Wraps the rich-edit window's messages in typed calls and keeps no state of its own. The
// constructor registers the window class, so Create can rely on it; the other calls need the
// window to exist.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CRichEditCtrl::CRichEditCtrl() { RegisterRichEditClass(); }

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(RICHEDIT_CLASS, "", style | WS_CHILD, rect, parent, id);
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, LPARAM(&range)); }

// The window takes -1 as the end of the text, so (0, -1) selects everything.
void CRichEditCtrl::SetSel(LONG start, LONG end) {
  CHARRANGE range{start, end};
  SendMessage(EM_EXSETSEL, 0, LPARAM(&range));
}

void CRichEditCtrl::ReplaceSel(const char* text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, WPARAM(canUndo), LPARAM(text ? text : ""));
}

// GetSel returns an ordered range, and its length matches the raw text of EM_GETSELTEXT; the extra
// character is for the terminator.
CString CRichEditCtrl::GetSelText() const {
  CHARRANGE range;
  GetSel(range);
  CString text;
  const int length = int(range.cpMax - range.cpMin);
  if (length <= 0) return text;
  SendMessage(EM_GETSELTEXT, 0, LPARAM(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  return text;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& format) const {
  return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format)));
}

// With nothing selected this sets the format of the next typed text. It fails for a selection in a
// read-only control.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& format) {
  return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const {
  return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2& format) {
  return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&format)));
}

BOOL CRichEditCtrl::SetTargetDevice(HDC dc, LONG lineWidth) {
  return BOOL(SendMessage(EM_SETTARGETDEVICE, WPARAM(reinterpret_cast<uintptr_t>(dc)), LPARAM(lineWidth)));
}

// Returns the bytes the callback took; its error code stays in the stream's dwError.
LONG CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
  return LONG(SendMessage(EM_STREAMOUT, WPARAM(format), LPARAM(&stream)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
// Also false while the control is read-only, even if a snapshot is kept.
BOOL CRichEditCtrl::CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
void CRichEditCtrl::Undo() { SendMessage(EM_UNDO); }
void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }
void CRichEditCtrl::Cut() { SendMessage(WM_CUT); }
void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }
void CRichEditCtrl::Clear() { SendMessage(WM_CLEAR); }
