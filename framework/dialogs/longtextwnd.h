#pragma once
// CTextWnd: a read-only child window that shows a text in the "@" line markup, word-wrapped inside margins on a
// plain background, with a vertical scroll bar that moves the text by whole lines. It takes the place of a
// placeholder control of a dialog. The text is not copied: the caller keeps it alive while the window shows it.

#include "platform/appfw/wnd.h"

class CMLDC;

// The scroll code (SB_PAGEUP ...) of a paging key: Page Up, Page Down, Home, End, Up, Down; -1 for other keys.
int ScrollCodeOfKey(UINT key);

class CTextWnd : public CWnd {
  DECLARE_DYNAMIC(CTextWnd)
 public:
  CTextWnd(const char* text, COLORREF background, int marginX, int marginY);
  ~CTextWnd() override;

  // Creates the window at the rectangle of the parent's control with that id, under the same id, and destroys
  // the control; without such a control the window gets an empty rectangle. The result of the creation.
  BOOL CreateInPlace(DWORD style, CWnd* parent, int controlId);
  // Shows the text (not owned; null shows nothing) from its top.
  void SetText(const char* text);

  // Set between construction and creation. The layout writes the defaults back: "Arial" for an empty name, 8
  // points for size 0. bold starts the text in bold (the markup may switch it); keepScrollBar makes the scroll
  // range at least 1, so that the bar stays however short the text is.
  char fontName[32] = "";
  int fontSize = 0;
  int bold = 0;
  int keepScrollBar = 0;

  // How far the text is scrolled up, the height inside the margins and the height of one line, in pixels.
  int GetScrollOffset() const { return scrollOffset_; }
  int GetPageHeight() const { return pageHeight_; }
  int GetLineHeight() const { return lineHeight_; }

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  UINT OnGetDlgCode();
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  // Measures the text: page and line height, the scroll range; back to the top.
  void Layout();
  // Gives the context the window's font (defaults written back) and answers the font's line height.
  int ApplyFont(CMLDC& dc);
  CRect TextRect() const;  // the client area inside the margins
  int ScrollStep(UINT code, UINT pos, int current, int maximum) const;

  const char* text_;
  COLORREF background_;
  int marginX_;
  int marginY_;
  int scrollOffset_ = 0;
  int pageHeight_ = 0;
  int lineHeight_ = -1;
};
