/*
 * Fits a page dialog into its owner's tab control and shares button colouring and idle updates
 * with that owner. The owner's windows are asked for anew at each call, so nothing here goes stale
 * when the owner moves or resizes them. Without an owner dialog the page colours its buttons
 * itself and places itself by its stored rectangle.
 */
#include "framework/shell/viewdlgtab.h"

#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"

IMPLEMENT_DYNAMIC(CViewDlgTab, CBaseDialog2)

BEGIN_MESSAGE_MAP(CViewDlgTab, CBaseDialog2)
  ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorButton)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateTab)
END_MESSAGE_MAP()

CViewDlgTab::CViewDlgTab(UINT templateId, CViewDlgTabOwner* owner)
    : CBaseDialog2(templateId, owner ? owner->GetOwnerDialog() : nullptr), m_pOwner(owner) {}

CViewDlgTab::~CViewDlgTab() = default;

void CViewDlgTab::GetWorkArea(RECT& area) {
  CWnd* dialog = m_pOwner ? m_pOwner->GetOwnerDialog() : nullptr;
  CWnd* tabs = m_pOwner ? m_pOwner->GetTabControl() : nullptr;
  if (dialog && tabs) {
    CRect rect;
    tabs->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    // One line is kept free even when both headings have text: with an "M" 16 pixels high and a
    // margin of 3, top moves down by 16 + 2 * 3 + 1 = 23.
    if (!m_pOwner->GetHeadingText(0).IsEmpty() || !m_pOwner->GetHeadingText(1).IsEmpty()) {
      const HDC screen = GetDC(nullptr);
      SIZE m{};
      GetTextExtentPoint32A(screen, "M", 1, &m);
      ReleaseDC(nullptr, screen);
      rect.top += int(m.cy) + 2 * m_pOwner->GetHeadingMarginY() + 1;
    }
    // A tab control too low for the heading line leaves an empty rectangle here, and the fallbacks
    // below then decide.
    if (!rect.IsRectEmpty()) {
      area = rect;
      return;
    }
  }
  if (!m_placement.IsRectEmpty()) {
    area = m_placement;
    return;
  }
  CBaseDialog2::GetWorkArea(area);
}

LRESULT CViewDlgTab::OnCtlColorButton(WPARAM wParam, LPARAM lParam) {
  CWnd* dialog = m_pOwner ? m_pOwner->GetOwnerDialog() : nullptr;
  if (dialog) return dialog->SendMessage(WM_CTLCOLORBTN, wParam, lParam);
  return OnCtlColorMessage(wParam, lParam);
}

LRESULT CViewDlgTab::OnIdleUpdateTab(WPARAM wParam, LPARAM lParam) {
  if (!IsWindowVisible()) return 0;
  OnIdleUpdate(wParam, lParam);
  if (m_pOwner) m_pOwner->UpdateOwnerControls();
  return 0;
}
