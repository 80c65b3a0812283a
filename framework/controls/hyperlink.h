#pragma once
// CStaticLink: a static text that works as a hyperlink. It is drawn underlined, blue until it was opened and
// purple afterwards, shows the hand cursor, and a click opens its link (or, without one, its own text) with the
// shell; a target the shell cannot open makes a beep and leaves the link unvisited.

#include "platform/appfw/controls.h"

class CStaticLink : public CStatic {
  DECLARE_DYNAMIC(CStaticLink)
 public:
  static constexpr COLORREF kUnvisited = RGB(0, 0, 255);
  static constexpr COLORREF kVisited = RGB(128, 0, 128);

  explicit CStaticLink(const char* link = nullptr, bool autoDelete = false);
  ~CStaticLink() override;

  CString m_link;  // the target; empty: the window text
  COLORREF m_colour = kUnvisited;
  bool m_autoDelete = false;

 protected:
  void PostNcDestroy() override;
  void OnLButtonDown(UINT flags, CPoint point);
  LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }
  LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
  void OnPaint();

  HFONT m_underlined = nullptr;  // the window's font underlined, made on first use

  DECLARE_MESSAGE_MAP()
};
