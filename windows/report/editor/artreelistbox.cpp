/*
 * Adds a title tip, click notification and menu entries to the framework's tree list. Mouse
 * messages pass through WindowProc: a move may raise the tip at the place TextStart works out,
 * while a press goes to the framework first and is then reported to the parent. A typed letter
 * that finds a row ends in the same NotifySelection, so the parent gets LBN_SELCHANGE either way.
 * The menu entries depend on the owner's answers and the current report regime.
 */
#include "windows/report/editor/artreelistbox.h"

#include <algorithm>

#include "closing/report/model/reportregime.h"
#include "framework/controls/rbuttonmenu.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

int CArTreeListBox::TextStart(int row) const {
  const CNodeInfo* node = GetNodeAtRow(row);
  if (!node) return -1;
  CRect rect;
  if (SendMessage(LB_GETITEMRECT, WPARAM(row), LPARAM(reinterpret_cast<intptr_t>(&rect))) < 0) return -1;
  // With an indent of 16, level 2 and an icon, the text starts at rect.left + 32 + 30.
  return rect.left + GetIndent() * node->level + (GetNodeIcon(node, false) ? kIconStep : 0);
}

void CArTreeListBox::ShowTitleTip(int x, int y) {
  // LB_GETITEMHEIGHT answers -1 on failure; the floor of 1 keeps the division below valid.
  const int height = std::max(1, int(SendMessage(LB_GETITEMHEIGHT)));
  const int row = GetTopIndex() + y / height;
  const int start = TextStart(row);
  const CNodeInfo* node = GetNodeAtRow(row);
  if (!node || start < 0 || x <= start) return;
  if (!tip_.m_hWnd) tip_.Create(this);
  CRect rect;
  SendMessage(LB_GETITEMRECT, WPARAM(row), LPARAM(reinterpret_cast<intptr_t>(&rect)));
  // The tip starts 3 pixels above the row, from the text's start to the row's right and bottom edges.
  tip_.Show(RECT{start, rect.top - 3, rect.right, rect.bottom}, FlattenLineBreaks(node->text), 0, false);
}

LRESULT CArTreeListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      ShowTitleTip(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_LBUTTONDOWN: {
      // The framework handles the press first, so the parent finds the new selection when it is
      // told.
      const LRESULT result = CPTreeList::WindowProc(message, wParam, lParam);
      // Every click selects the document again, also when the selection stayed.
      NotifySelection();
      return result;
    }
    default:
      break;
  }
  return CPTreeList::WindowProc(message, wParam, lParam);
}

int CArTreeListBox::CharToItem(UINT character, int caret) {
  const int result = CPTreeList::CharToItem(character, caret);
  // In the WM_CHARTOITEM convention -2 means the selection has already been dealt with.
  if (result == -2) NotifySelection();
  return result;
}

void CArTreeListBox::NotifySelection() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(m_hWnd));
}

int CArTreeListBox::AddContextMenuItems(WPARAM, LPARAM) {
  CRButtonMenu* menu = CRButtonMenu::Current();
  if (!menu) return 0;
  if (menu->GetSlotCount() > 0) menu->AddSeparator();
  const CNodeInfo* selected = GetSelectedNode();
  if (!selected || selected == items_.GetFirstNode() || !owner_) return 0;
  const CReportRegime regime = GetReportRegime();
  // Each K2 case asks its own owner test; outside both cases the entry is usable.
  const bool changeable = !(regime.IsElectronicK2() && !owner_->CanEditCurrent()) &&
                          !(regime.IsK2WithoutElectronicFiling() && !owner_->IsHeadingEditableK2());
  menu->AddItem("Ändra dokument ...\tAlt+Enter", kCmdChangeDocument, changeable, GetParent());
  if (owner_->GridShowsTable()) menu->AddItem("&Koppla referenser ...\tCtrl+O", kCmdMapReferences, true, GetParent());
  return 1;
}
