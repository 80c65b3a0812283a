#include "app/pages/fjolmarmdichildwnd.h"

#include "app/fjolmarnavigate.h"
#include "app/pages/bilagelistview.h"
#include "app/pages/pagecontrolrow.h"

IMPLEMENT_DYNCREATE(CFjolmarMDIChildWnd, CMDI)

BEGIN_MESSAGE_MAP(CFjolmarMDIChildWnd, CMDI)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateFrame)
  ON_MESSAGE(PWM_IS_DROPDOWN_COMBO, OnIsDropDownCombo)
END_MESSAGE_MAP()

LRESULT CFjolmarMDIChildWnd::OnMDIActivateFrame(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
    NavigateToPage(kPageAppendixList, false);  // only the highlight moves
    if (CBilageListDialogView* list = GetBilageListDialogView()) list->ClearSyncDone();
  }
  return OnMDIActivateMessage(wParam, lParam);
}

LRESULT CFjolmarMDIChildWnd::OnIsDropDownCombo(WPARAM wParam, LPARAM) {
  return LOWORD(wParam) == kPageComboId ? 1 : 0;
}
