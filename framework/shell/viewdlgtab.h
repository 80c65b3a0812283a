#pragma once
// CViewDlgTab: the base of page dialogs that sit under a tab control inside another dialog. The page places itself
// in the area of its owner's tab control, below the owner's heading line when the owner shows one, lets the owner
// colour its buttons, and keeps its owner's command state up to date while it is visible.

#include "framework/shell/basedialog2.h"

// What the page asks of the dialog that holds its tab control.
class CViewDlgTabOwner {
 public:
  virtual ~CViewDlgTabOwner() = default;
  virtual CWnd* GetOwnerDialog() = 0;
  virtual CWnd* GetTabControl() = 0;
  // The owner's two heading texts and the vertical margin around them.
  virtual CString GetHeadingText(int which) = 0;
  virtual int GetHeadingMarginY() = 0;
  // The command state of the owner's controls.
  virtual void UpdateOwnerControls() = 0;
};

class CViewDlgTab : public CBaseDialog2 {
  DECLARE_DYNAMIC(CViewDlgTab)
 public:
  CViewDlgTab(UINT templateId, CViewDlgTabOwner* owner);
  ~CViewDlgTab() override;

  void SetPlacementRect(const RECT& rect) { m_placement = rect; }
  // The owner's tab control less the heading line, else the page's own placement, else the base work area.
  void GetWorkArea(RECT& area) override;

 protected:
  LRESULT OnCtlColorButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateTab(WPARAM wParam, LPARAM lParam);

  CViewDlgTabOwner* m_pOwner;
  CRect m_placement;

  DECLARE_MESSAGE_MAP()
};
