#pragma once
// CToolBar: the frame's row of command buttons drawn from one bitmap strip (one image per button, separators
// take no image). A click sends the button's command to the frame; the buttons' update handlers enable and
// check them at idle time (and once before the bar is first drawn, so that no button shows enabled that its
// command disables); resting the mouse on a button shows its tool tip (the part of the command's string
// after "\n") and, with fly-by help, its prompt in the status bar.

#include <vector>

#include "platform/appfw/wnd.h"

class CFrameWnd;

inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKED = 0x0100;
inline constexpr UINT TBBS_PRESSED = 0x0200;
inline constexpr UINT TBBS_DISABLED = 0x0400;

class CToolBar : public CWnd {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar() = default;
  ~CToolBar() override;

  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT id = 0xE800);
  BOOL LoadBitmap(UINT bitmapId);
  // One button per id; ID_SEPARATOR (0) makes a separator.
  BOOL SetButtons(const UINT* ids, int count);
  void SetSizes(SIZE button, SIZE image);
  void SetHeight(int height);
  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD style);

  int GetCount() const { return int(m_buttons.size()); }
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  void GetItemRect(int index, RECT* rect) const;
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);
  // A separator as wide as given (a frame places a control of its own in it); the standard width for 0.
  void SetSeparatorWidth(int index, int width);
  int GetSeparatorWidth(int index) const;
  // A hidden button keeps its position and command but takes no room and answers no click.
  void HideButton(int index, bool hide);
  bool IsButtonHidden(int index) const;
  HWND GetToolTips() const { return m_hToolTip; }

  // Runs the buttons' update handlers in the target (disabling buttons without handler when asked).
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);

 protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  struct Button {
    UINT id = 0;
    UINT style = TBBS_BUTTON;
    int image = -1;
    int width = 0;  // a separator's own width; 0 for the standard one
    bool hidden = false;
  };
  int ButtonAt(CPoint point) const;
  void AddToolTips();
  void RelayToToolTip(UINT message, UINT flags, CPoint point);

  std::vector<Button> m_buttons;
  HBITMAP m_hbmImages = nullptr;  // owned
  SIZE m_sizeButton{23, 22};
  SIZE m_sizeImage{16, 15};
  int m_nHeight = 28;
  DWORD m_dwBarStyle = 0;
  HWND m_hToolTip = nullptr;
  int m_nPressed = -1;
  int m_nHover = -1;
  int m_nTools = 0;
  bool m_bStatesTaken = false;  // the buttons' update handlers have run at least once
};
