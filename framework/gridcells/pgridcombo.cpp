/*
 * Runs a combo box as a grid cell control, with a data text behind each item and a permission
 * check before user input. The list holds raw pointers to strings that itemData_ owns, so both
 * must be changed together. WindowProc asks through MayChange before input reaches the base class
 * and swallows what is refused. Selection changes are then reported to the grid's owner, except
 * while SetText is setting the value.
 */
#include "framework/gridcells/pgridcombo.h"

#include <algorithm>
#include <cstdlib>

#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridbase.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/windowdcs.h"
#include "platform/ui/input.h"

namespace {

bool KeyDown(UINT key) { return (GetKeyState(int(key)) & 0x8000) != 0; }

// Keys that reach the combo without the dialog's permission: navigation, modifiers and function keys.
bool IsFreeKey(UINT key) {
  switch (key) {
    case VK_TAB: case VK_RETURN: case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_PAUSE: case VK_CAPITAL:
    case VK_ESCAPE: case 0x90: case 0x91: return true;
    default: return key >= VK_F1 && key <= VK_F1 + 23;
  }
}

}  // namespace

CPGridCombo::CPGridCombo(CPGridBase* grid) : CGridComboCell(grid), pgrid_(grid) {}

CPGridCombo::~CPGridCombo() = default;

// The grid takes ownership, and the returned pointer is only borrowed. Setting wantsArrowKeys also
// makes plain arrow keys subject to permission, see KeyNeedsPermission.
CPGridCombo* CPGridCombo::CreateCombo(CPGridBase* grid, int id, bool dropDownList, bool fillFromChoices) {
  auto combo = std::make_unique<CPGridCombo>(grid);
  CPGridCombo* made = combo.get();
  made->controlId = id;
  made->CreateCell(id, dropDownList);
  made->fillFromChoiceList = fillFromChoices;
  made->wantsArrowKeys = true;
  grid->RegisterControl(id, std::move(combo));
  return made;
}

int CPGridCombo::InsertItemInt(int index, const char* text, int number) {
  CString data;
  // Numbers are stored as decimal text, 42 as "42", which is the form SelectByDataInt searches
  // for.
  data.Format("%d", number);
  return InsertItem(index, text, data);
}

int CPGridCombo::InsertItem(int index, const char* text, const char* dataText) {
  const int at = InsertString(index, text);
  if (at < 0) return at;
  // Each string has its own allocation, so the pointer given to the list stays valid when the
  // vector grows. A failed insert has returned before this and leaves no string behind.
  itemData_.push_back(std::make_unique<CString>(dataText ? dataText : ""));
  SetItemData(at, reinterpret_cast<uintptr_t>(itemData_.back().get()));
  return at;
}

int CPGridCombo::AddItemInt(const char* text, int number) { return InsertItemInt(-1, text, number); }
int CPGridCombo::AddItem(const char* text, const char* dataText) { return InsertItem(-1, text, dataText); }

void CPGridCombo::FreeItemData(int index) {
  const auto* data = reinterpret_cast<const CString*>(CComboBox::GetItemData(index));
  // Frees the string by its address, then zeroes the item's data so that GetItemData does not
  // follow a dead pointer.
  std::erase_if(itemData_, [data](const std::unique_ptr<CString>& held) { return held.get() == data; });
  if (data) SetItemData(index, 0);
}

void CPGridCombo::GetItemData(CString& text, int index) const {
  text.Empty();
  if (index < 0 || itemData_.empty()) return;
  if (const auto* data = reinterpret_cast<const CString*>(CComboBox::GetItemData(index))) text = *data;
}

int CPGridCombo::GetSelectedData(CString& text) const {
  const int index = GetCurSel();
  GetItemData(text, index);
  return index;
}

int CPGridCombo::GetSelectedDataInt(int& number) const {
  CString text;
  const int index = GetSelectedData(text);
  // Empty or non-numeric data gives 0, so only the returned index tells a missing selection (-1)
  // from a real 0.
  number = atoi(text);
  return index;
}

int CPGridCombo::SelectByDataInt(int number) {
  CString data;
  data.Format("%d", number);
  return SelectByData(data);
}

int CPGridCombo::SelectByData(const char* dataText) {
  for (int index = 0; index < GetCount(); ++index) {
    CString data;
    GetItemData(data, index);
    // The first match wins when several items carry the same data. Without a match the selection
    // is cleared.
    if (data == dataText) return SetCurSel(index);
  }
  SetCurSel(-1);
  return -1;
}

void CPGridCombo::SetText(const char* text) {
  // While the count is above zero, OnWindowNotify reports no selection change. A counter rather
  // than a flag lets calls nest.
  ++settingValue_;
  if (HasEditField()) SetWindowText(text);
  SetCurSel(FindStringExact(-1, text));
  --settingValue_;
}

void CPGridCombo::AddStrings(const char* text) {
  const CString all(text ? text : "");
  for (int start = 0; start <= all.GetLength();) {
    int end = all.Find('\t', start);
    if (end < 0) end = all.GetLength();
    const CString piece = all.Mid(start, end - start);
    // Empty pieces are skipped: "A\t\tB" adds two strings. They are added without a data text.
    if (!piece.IsEmpty()) AddString(piece);
    start = end + 1;
  }
}

void CPGridCombo::AddItems(const char* text) {
  const CString all(text ? text : "");
  for (int start = 0; start < all.GetLength();) {
    int end = all.Find('\t', start);
    if (end < 0) end = all.GetLength();
    const CString piece = all.Mid(start, end - start);
    const int bar = piece.Find('|');
    // The first bar splits text from data: "Red|1\tBlue" adds Red with "1" and Blue with empty
    // data. Unlike in AddStrings, an empty piece between two tabs becomes an item.
    AddItem(bar < 0 ? piece : piece.Left(bar), bar < 0 ? "" : piece.Mid(bar + 1).c_str());
    start = end + 1;
  }
}

void CPGridCombo::ResetContent() {
  CComboBox::ResetContent();
  // The strings go after the list entries that point to them.
  itemData_.clear();
}

void CPGridCombo::SetMaxVisibleItems(int count) {
  if (count > 0) maxVisibleItems = count;
}

void CPGridCombo::Init(int row, int col, bool byProgram) {
  CGridComboCell::Init(row, col, byProgram);
  // The limit belongs to the cell, so the width is worked out again each time the combo is set up
  // for one.
  ApplyDropDownWidth();
}

// The widest item with the edges, a scroll bar and 2 pixels, at most the cell's limit; -1 leaves it alone.
void CPGridCombo::ApplyDropDownWidth() {
  const int limit = pgrid_->GetDropDownWidth(row_ - 1, col_ - 1);
  if (limit == -1 || !m_hWnd) return;
  CClientDC dc(this);
  // Text must be measured in the combo's own font, as a fresh device context has the default one
  // selected.
  CSelectFont font(dc, GetFont());
  int widest = 0;
  for (int index = 0; index < GetCount(); ++index) {
    CString text;
    GetLBText(index, text);
    widest = std::max(widest, int(dc.GetTextExtent(text).cx));
  }
  // With a widest text of 100, edges of 2 and a scroll bar of 17, the width is 100 + 4 + 17 + 2 =
  // 123. A limit of 120 cuts it to 120.
  const int width = widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 2;
  SetDroppedWidth(UINT(std::min(width, limit)));
}

bool CPGridCombo::MayChange() {
  // An answer of 0 is a refusal, and the parent is then told of it in a second message.
  if (SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0)) return true;
  SendToParentCtrl(m_hWnd, PWM_CHANGE_REFUSED, 0);
  return false;
}

bool CPGridCombo::KeyNeedsPermission(UINT key) const {
  if (IsFreeKey(key)) return false;
  const bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
  return !arrow || wantsArrowKeys;
}

void CPGridCombo::OnWindowNotify(WORD code) {
  CGridComboCell::OnWindowNotify(code);
  if (code == CBN_SELCHANGE && !settingValue_) {
    pgrid_->SendToOwner(PWM_CHANGED, 0x300);
    pgrid_->SendToOwner(PWM_COMMITTED, 0x300);
  }
}

LRESULT CPGridCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // Returning 0 without calling the base class swallows the key, so a refused input leaves the
      // combo unchanged.
      if (KeyNeedsPermission(UINT(wParam)) && !MayChange()) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt with Up or Down opens or closes the list and arrives as a system key, so it needs its
      // own check.
      if ((wParam == VK_UP || wParam == VK_DOWN) && KeyDown(VK_MENU) && !MayChange()) return 0;
      break;
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!MayChange()) return 0;
      break;
    case WM_DESTROY:
      // Only the strings are freed here; the message still goes on to the base class.
      itemData_.clear();
      break;
    case PWM_QUERY_CHANGE:
    case PWM_CHANGED:
    case PWM_REQUEST:
      // These messages pass to the combo's parent, and its answer goes back to the sender, so a
      // refusal is not lost on the way.
      return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
    default:
      break;
  }
  return CGridComboCell::WindowProc(message, wParam, lParam);
}
