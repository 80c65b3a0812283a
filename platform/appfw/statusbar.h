#pragma once
// CStatusBar: the frame's status bar as the class library keeps it: a row of panes, each with an id, a style,
// a width in pixels and a text. The bar is a child window with the id AFX_IDW_STATUS_BAR unless another is given.

#include <vector>

#include "platform/appfw/wnd.h"

inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;  // 59393
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CWnd {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar() = default;
  ~CStatusBar() override;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id, each with no text and width 0 (the first stretches).
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const { return int(panes_.size()); }
  // Nothing for an index outside the panes.
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  // The pane's rectangle in the bar's client area: the first pane takes what the others leave.
  void GetItemRect(int index, RECT* rect) const;
  // The width of a text in the bar's font, as a pane that fits it needs.
  int GetTextWidth(const char* text) const;

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT id = 0;
    UINT style = SBPS_NORMAL;
    int width = 0;
    CString text;
  };
  bool IsPane(int index) const { return index >= 0 && index < GetCount(); }

  std::vector<Pane> panes_;
};
