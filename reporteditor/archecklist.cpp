#include "reporteditor/archecklist.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace {

constexpr COLORREF kCheckListWhite = RGB(255, 255, 255);
constexpr COLORREF kCheckListGrey = RGB(128, 128, 128);
constexpr COLORREF kCheckListSelection = RGB(0, 0, 128);

void CheckListFill(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void CheckListLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

bool CArCheckList::Attach(CWnd* dialog, int controlId) {
  const HWND control = dialog ? ::GetDlgItem(dialog->m_hWnd, controlId) : nullptr;
  return control && SubclassWindow(control);
}

int CArCheckList::AddItem(const char* text, uintptr_t data) {
  const int row = AddString(text);
  if (row < 0) return row;
  SetItemData(row, data);
  checks_.resize(size_t(GetCount()), 0);
  enabled_.resize(size_t(GetCount()), 1);
  return row;
}

void CArCheckList::ResetItems() {
  ResetContent();
  checks_.clear();
  enabled_.clear();
}

bool CArCheckList::GetCheck(int row) const { return row >= 0 && row < int(checks_.size()) && checks_[size_t(row)]; }

void CArCheckList::SetCheck(int row, bool checked) {
  if (row < 0 || row >= int(checks_.size())) return;
  checks_[size_t(row)] = checked ? 1 : 0;
  Invalidate();
}

bool CArCheckList::IsEnabled(int row) const {
  return row >= 0 && row < int(enabled_.size()) && enabled_[size_t(row)];
}

void CArCheckList::Enable(int row, bool enabled) {
  if (row < 0 || row >= int(enabled_.size())) return;
  enabled_[size_t(row)] = enabled ? 1 : 0;
  Invalidate();
}

bool CArCheckList::Toggle(int row) {
  if (!IsEnabled(row) || !IsWindowEnabled()) return false;
  SetCheck(row, !GetCheck(row));
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kCheckChanged), LPARAM(m_hWnd));
  return true;
}

LRESULT CArCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      const int height = std::max(1, int(SendMessage(LB_GETITEMHEIGHT)));
      const int row = GetTopIndex() + GET_Y_LPARAM(lParam) / height;
      if (row < GetCount() && GET_X_LPARAM(lParam) < kTextStart) Toggle(row);
      return result;
    }
    case WM_LBUTTONDBLCLK:
      Toggle(GetCurSel());
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        Toggle(GetCurSel());
        return 0;
      }
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

void CArCheckList::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  CRect client;
  GetClientRect(&client);
  const int height = std::max(1, int(SendMessage(LB_GETITEMHEIGHT)));
  const HFONT font = GetFont();
  const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;
  const int selected = GetCurSel();
  int y = 0;
  for (int row = GetTopIndex(); row < GetCount() && y < client.bottom; ++row, y += height)
    DrawRow(dc, row, RECT{0, y, client.right, y + height}, row == selected);
  if (y < client.bottom) CheckListFill(dc, RECT{0, y, client.right, client.bottom}, kCheckListWhite);
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(m_hWnd, &paint);
}

void CArCheckList::DrawRow(HDC dc, int row, const RECT& rect, bool selected) {
  CheckListFill(dc, rect, kCheckListWhite);
  const bool enabled = IsEnabled(row) && IsWindowEnabled();
  const int top = rect.top + (rect.bottom - rect.top - kBoxSize) / 2;
  const RECT box{rect.left + 3, top, rect.left + 3 + kBoxSize, top + kBoxSize};
  CheckListFill(dc, box, enabled ? kCheckListWhite : RGB(224, 224, 224));
  const HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(0, 0, 0) : kCheckListGrey);
  const HPEN oldPen = SelectObject(dc, pen);
  CheckListLine(dc, box.left, box.top, box.right - 1, box.top);
  CheckListLine(dc, box.right - 1, box.top, box.right - 1, box.bottom - 1);
  CheckListLine(dc, box.right - 1, box.bottom - 1, box.left, box.bottom - 1);
  CheckListLine(dc, box.left, box.bottom - 1, box.left, box.top);
  if (GetCheck(row)) {
    // The tick: two strokes, three pixels thick.
    for (int d = 0; d < 3; ++d) {
      CheckListLine(dc, box.left + 2, box.top + 4 + d, box.left + 4, box.top + 6 + d);
      CheckListLine(dc, box.left + 4, box.top + 6 + d, box.left + 9, box.top + 1 + d);
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  RECT text{rect.left + kTextStart, rect.top, rect.right, rect.bottom};
  if (selected) CheckListFill(dc, text, kCheckListSelection);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? kCheckListWhite : enabled ? RGB(0, 0, 0) : kCheckListGrey);
  CString label;
  GetText(row, label);
  DrawTextA(dc, label, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
