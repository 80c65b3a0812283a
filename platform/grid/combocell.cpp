#include "platform/grid/combocell.h"

#include <algorithm>
#include <cstdlib>

#include "platform/grid/gridwnd.h"
#include "platform/ui/input.h"

CGridComboCell::~CGridComboCell() = default;

namespace {

constexpr int kGridComboDroppedHeight = 120;  // the field and its list together, as the combo is made

}  // namespace

BOOL CGridComboCell::CreateCell(int id, bool dropDownList) {
  if (!Grid() || !Grid()->m_hWnd) return FALSE;
  const DWORD kind = dropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
  return CreateEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VSCROLL | CBS_AUTOHSCROLL | kind, 0, 0, 0,
                  kGridComboDroppedHeight, Grid()->m_hWnd, reinterpret_cast<HMENU>(intptr_t(id)));
}

// Placed at the cell's height alone, the combo would keep room for one row of its list.
CRect CGridComboCell::GetActiveWindowRect(const CRect& cell) const {
  CRect rect = cell;
  rect.bottom = rect.top + std::max(int(cell.Height()), kGridComboDroppedHeight);
  return rect;
}

bool CGridComboCell::HasEditField() const { return m_hWnd && (GetStyle() & 3) == CBS_DROPDOWN; }

void CGridComboCell::Init(int row, int col, bool byProgram) {
  CGridStatic::Init(row, col, byProgram);
  if (m_hWnd) {
    // The field and its list show the cell's font, not the bold system font.
    ::SendMessage(m_hWnd, WM_SETFONT, WPARAM(Grid()->GetStyleFont(CellStyle().font)), 0);
    ++settingValue_;
    TakeValue(CellStyle());
    --settingValue_;
  }
  if (!byProgram && (Grid()->Params().activateFlags & kGridActivateOnEnter) && CanStartEditing()) SetActive(TRUE);
}

void CGridComboCell::TakeValue(const CGridCellStyle& style) {
  if (fillFromChoiceList) {
    ResetContent();
    const CString& list = style.choiceList;
    for (int start = 0; start < list.GetLength();) {
      int end = list.Find('\n', start);
      if (end < 0) end = list.GetLength();
      CString line = list.Mid(start, end - start);
      line.TrimRight('\r');
      if (!line.IsEmpty()) AddString(line);
      start = end + 1;
    }
  }
  int index = -1;
  if (indexOffset >= 0) {
    if (!style.value.IsEmpty()) index = atoi(style.value) - indexOffset;
  } else if (!style.value.IsEmpty()) {
    index = FindString(-1, style.value);
  }
  SetCurSel(index >= 0 && index < GetCount() ? index : -1);
  if (GetCurSel() < 0 && HasEditField()) {
    SetWindowText(style.value);
    SetEditSel(0, -1);
  }
}

void CGridComboCell::SetActive(BOOL active) {
  CGridStatic::SetActive(active);
  if (m_hWnd) Grid()->UpdateActiveWindow();
}

CString CGridComboCell::GetValueText() const {
  const int index = GetCurSel();
  CString value;
  if (indexOffset >= 0) {
    if (index >= 0) value.Format("%d", index + indexOffset);
    return value;
  }
  if (HasEditField()) {
    GetWindowText(value);
    return value;
  }
  if (index >= 0) GetLBText(index, value);
  return value;
}

BOOL CGridComboCell::Store() {
  if (!modified_) return TRUE;
  modified_ = false;
  return Grid()->StoreValue(row_, col_, GetValueText());
}

void CGridComboCell::Reset() {
  CGridStatic::Reset();
  Hide();
}

void CGridComboCell::Refresh() {
  ++settingValue_;
  TakeValue(CellStyle());
  --settingValue_;
  modified_ = false;
}

void CGridComboCell::Hide() {
  if (!m_hWnd || !IsWindowVisible()) return;
  const HWND focus = ::GetFocus();
  if (focus == m_hWnd || ::IsChild(m_hWnd, focus)) Grid()->MoveFocusWithin(Grid()->m_hWnd);
  ShowDropDown(FALSE);
  ShowWindow(SW_HIDE);
}

void CGridComboCell::OnWindowNotify(WORD code) {
  if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && !settingValue_) NotifyModified();
}

LRESULT CGridComboCell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    const UINT key = UINT(wParam);
    const bool toGrid = key == VK_TAB || key == VK_RETURN || (key == VK_ESCAPE && !GetDroppedState()) ||
                        (!wantsArrowKeys && (key == VK_UP || key == VK_DOWN));
    if (toGrid && Grid()->ProcessKeys(this, message, key, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)))) return 0;
  }
  if (message == WM_GETDLGCODE) return CComboBox::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  return CComboBox::WindowProc(message, wParam, lParam);
}
