#pragma once
// CPStaticDots: a static text that shortens its text with " ..." at the end when it does not fit its window, as a
// long folder path in a dialog. The whole text is kept and fitted again whenever the control changes its size.

#include "platform/appfw/controls.h"

class CPStaticDots : public CStatic {
  DECLARE_DYNAMIC(CPStaticDots)
 public:
  // Takes over the dialog's static and shows its current text fitted. False when there is no such control.
  BOOL Attach(CWnd* dialog, int controlId);
  void SetText(const char* text);
  const CString& GetFullText() const { return fullText_; }

 protected:
  void OnSize(UINT type, int cx, int cy);
  void ShowFitted();

  CWnd* dialog_ = nullptr;
  int controlId_ = -1;
  CString fullText_;

  DECLARE_MESSAGE_MAP()
};

// The text cut from its end until it and " ..." are at most width wide, measured in the window's font; the text
// unchanged when it fits.
CString FitTextWithDots(HWND window, const CString& text, int width);
