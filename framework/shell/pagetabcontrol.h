#pragma once
// CPageTabControl: the strip of tabs above the page area of a tab-hosting dialog, one tab (CPageTabItem) per page.
// It lays its tabs out in as many rows as its width needs, keeps the selected tab's row next to the page, paints
// the tabs as raised cards, and asks and tells its parent about selection changes; the parent shows the pages.

#include <memory>
#include <vector>

#include "platform/appfw/gdiobj.h"
#include "platform/appfw/wnd.h"

// Strip -> parent (sent). wParam the new index; a non-zero answer refuses the change.
constexpr UINT PWM_TAB_SELECTING = 0x907;
// Strip -> parent (sent) after the change: wParam the new index, lParam 1 when the page should take the focus.
constexpr UINT PWM_TAB_SELECTED = 0x908;
// Strip -> parent (sent): Tab was pressed on the strip.
constexpr UINT PWM_TAB_KEY = 0x909;
// The strip's style bit for tabs in several rows, the only layout it has.
constexpr DWORD kTabStyleMultiRow = 0x200;

// Gaps between tabs and the label margins around a caption, in pixels.
constexpr int kTabGapX = 2;
constexpr int kTabGapY = 2;
constexpr int kTabMarginX = 10;
constexpr int kTabMarginY = 3;

class CPageTabItem : public CObject {
 public:
  CString m_strText;  // "&" is shown as written: the host handles the mnemonic
  CString m_strBitmap;
  int m_bBitmapLeft = 0;
  CRect m_rect;     // strip coordinates; empty until the first layout
  CRect m_rectOld;  // before the last layout
  int m_nWidth = -1;
};

class CPageTabControl : public CWnd {
 public:
  CPageTabControl() = default;
  ~CPageTabControl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void AddItem(const char* text, const char* bitmap, BOOL bitmapLeft);
  // Asks the parent, selects, tells the parent; false when the parent refused.
  BOOL SelectItem(int index, BOOL focus);
  // The next tab (previous when !forward), wrapping at both ends, with the focus flag set.
  BOOL SelectNext(BOOL forward);
  int GetCurSel() const { return m_nCurSel; }
  int GetItemCount() const { return int(m_items.size()); }
  CPageTabItem* GetItem(int index) const { return m_items[size_t(index)].get(); }
  int GetRowsHeight() const { return m_nHeight; }
  virtual BOOL SetShown(BOOL shown);
  BOOL IsShown() const { return m_bShown; }
  // The first tab whose rectangle holds the point; -1 for none.
  int HitTest(CPoint point) const;
  // Lays the tabs out in rows with the anchor's row at the bottom, next to the page.
  void LayoutTabs(int anchor);
  // The tab margins (10, 3) for other tab drawers.
  static CSize GetTabMargins() { return CSize(kTabMarginX, kTabMarginY); }

  BOOL m_bEqualWidths = TRUE;  // tabs share the width rather than all taking the widest caption's

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
  UINT OnGetDlgCode();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void PostNcDestroy() override {}

  DECLARE_MESSAGE_MAP()

 private:
  struct Metrics {
    int rowHeight = 0;
    int widestCaption = 0;
  };
  Metrics Measure(HDC dc) const;
  void StretchRows(int width);
  void DrawCard(HDC dc, const CPageTabItem& item, bool selected) const;
  void DrawBaseLine(HDC dc, const RECT& client) const;
  void InvalidateSelectedTab();

  BOOL m_bInSize = FALSE;
  int m_nHeight = 0;
  BOOL m_bShown = TRUE;
  CFont m_fontBold;
  CFont m_fontLight;
  int m_nCurSel = 0;
  std::vector<std::unique_ptr<CPageTabItem>> m_items;
};
