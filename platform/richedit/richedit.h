#pragma once
// The rich-edit control: a multi-line edit whose characters carry bold, italic, underline and superscript, with
// tabs and paragraphs, one face and size for the whole text (the default character format), word wrap to the
// window width, a selection, the caret, keys, mouse, clipboard and one level of undo. It loads RTF or plain text
// (EM_SETTEXTEX), streams its content out as RTF or text (EM_STREAMOUT), reads and sets the character format of
// the selection (EM_GETCHARFORMAT, EM_SETCHARFORMAT) and sends EN_CHANGE when the event mask asks for it.
// CRichEditCtrl is the class library's face of it.

#include <cstdint>

#include "platform/appfw/wnd.h"

constexpr const char* RICHEDIT_CLASS = "RichEdit20A";

constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_SETTEXTEX = WM_USER + 97;

// EM_SETCHARFORMAT and EM_GETCHARFORMAT: which format.
constexpr WPARAM SCF_DEFAULT = 0;
constexpr WPARAM SCF_SELECTION = 1;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_SUPERSCRIPT = 0x00030000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_SUBSCRIPT = 0x00010000;
constexpr DWORD CFE_SUPERSCRIPT = 0x00020000;

constexpr DWORD ENM_CHANGE = 0x00000001;

// EM_SETTEXTEX flags: the whole text (ST_DEFAULT) or the selection.
constexpr DWORD ST_DEFAULT = 0;
constexpr DWORD ST_KEEPUNDO = 1;
constexpr DWORD ST_SELECTION = 2;

// EM_STREAMOUT formats.
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SFF_SELECTION = 0x8000;

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

// The character format; the fields past the face are kept for the record's size and not used.
struct CHARFORMAT2A {
  UINT cbSize = sizeof(CHARFORMAT2A);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  char szFaceName[32] = {};
  WORD wWeight = 0;
  short sSpacing = 0;
  COLORREF crBackColor = 0;
  DWORD lcid = 0;
  DWORD dwReserved = 0;
  short sStyle = 0;
  WORD wKerning = 0;
  BYTE bUnderlineType = 0;
  BYTE bAnimation = 0;
  BYTE bRevAuthor = 0;
  BYTE bReserved1 = 0;
};
using CHARFORMAT2 = CHARFORMAT2A;

struct SETTEXTEX {
  DWORD flags = ST_DEFAULT;
  UINT codepage = 0;
};

// The stream-out callback gets the bytes chunk by chunk; a non-zero answer stops the stream.
using DWORD_PTR = uintptr_t;
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* written);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// Registers the window class (also done by CRichEditCtrl's constructor); true when it exists.
bool RegisterRichEditClass();

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  CRichEditCtrl();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void GetSel(CHARRANGE& range) const;
  void SetSel(LONG start, LONG end);
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  CString GetSelText() const;
  DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
  BOOL SetSelectionCharFormat(CHARFORMAT2& format);
  DWORD GetDefaultCharFormat(CHARFORMAT2& format) const;
  BOOL SetDefaultCharFormat(CHARFORMAT2& format);
  DWORD GetEventMask() const { return DWORD(SendMessage(EM_GETEVENTMASK)); }
  DWORD SetEventMask(DWORD mask) { return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask))); }
  // Wraps at the window's width when lineWidth is 0, not at all otherwise.
  BOOL SetTargetDevice(HDC dc, LONG lineWidth);
  LONG StreamOut(int format, EDITSTREAM& stream);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  BOOL CanUndo() const;
  void Undo();
  void Copy();
  void Cut();
  void Paste();
  void Clear();
};
