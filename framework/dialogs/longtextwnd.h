#pragma once
// CTextWnd: a scrolling window that shows a long text line by line in its own font, with margins, a background
// colour and a vertical scroll bar. It takes the place of a placeholder control of a dialog. The text is not
// copied: the caller keeps it alive while the window shows it.

#include <vector>

#include "platform/appfw/wnd.h"

// The scroll code (SB_PAGEUP ...) of a paging key: Page Up, Page Down, Home, End, Up, Down; -1 for other keys.
int ScrollCodeOfKey(UINT key);

class CTextWnd : public CWnd {
 public:
  CTextWnd(DWORD style, COLORREF background, int marginX, int marginY);
  ~CTextWnd() override;

  // Creates the window with the placeholder's rectangle and id and destroys the placeholder; false when the
  // dialog has no such control or the window cannot be made.
  BOOL CreateInPlace(CWnd* dialog, int placeholderId, DWORD style);
  // Shows the text (not owned; null shows nothing) from its first line.
  void SetText(const char* text);

  int GetLineCount() const { return int(lines_.size()); }
  int GetFirstVisibleLine() const { return firstLine_; }
  int GetLinesPerPage() const;
  int GetLineHeight() const { return lineHeight_; }

  // Read when the window paints and measures.
  CString fontFace = "Arial";
  int fontSize = 9;
  int layoutWidth = -1;

 protected:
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
  void SplitLines();
  void MeasureLines();
  void UpdateScrollBar();
  void ScrollTo(int line);
  HFONT Font();

  DWORD style_;
  COLORREF background_;
  int marginX_;
  int marginY_;
  const char* text_ = nullptr;
  std::vector<CString> lines_;
  int firstLine_ = 0;
  int lineHeight_ = 15;
  HFONT font_ = nullptr;
  CString fontKey_;
};
