// The list's rows and key texts, its messages, and how it paints its rows. Sorting and the type-to-find search
// live in plistsort.cpp.

#include "framework/lists/plist.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog.h"
#include "framework/lists/plistheader.h"
#include "framework/values/format.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLineColor = 0xC0C0C0;
constexpr UINT kBaseTextFlags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
constexpr UINT kFirstMoveKey = 0x21;  // page up ... down arrow reach the list box even with a header
constexpr UINT kLastMoveKey = 0x28;

// The standard colours: white window, black text.
bool StandardSystemColors() { return GetSysColor(COLOR_WINDOW) == kWhite && GetSysColor(COLOR_WINDOWTEXT) == 0; }

void VerticalLine(HDC dc, int x, int top, int bottom) {
  MoveToEx(dc, x, top, nullptr);
  LineTo(dc, x, bottom);
}

}  // namespace

CPList::CPList() { titleTip_.Create(this); }

CPList::CPList(CWnd* window) : CPList() {
  CWnd* dialog = window ? window->GetParent() : nullptr;
  if (!dialog) return;
  autoDelete_ = true;
  Attach(dialog, window->GetDlgCtrlID(), 0);
}

void CPList::PostNcDestroy() {
  CListBox::PostNcDestroy();
  if (autoDelete_) delete this;
}

void CPList::SortByColumnDefault(int column) {
  const CPListHeader* header = GetHeader();
  const CPColumn* definition = header ? header->GetColumn(column) : nullptr;
  if (!definition) return;
  Sort(column, definition->sortSetting == 1);
}

CPList::~CPList() {
  if (m_hWnd) DestroyWindow();
}

int CPList::Attach(CWnd* dialog, int controlId, WORD headerStyle) {
  if (!m_hWnd && dialog) SubclassDlgItem(UINT(controlId), dialog);
  if (dynamic_cast<CPDialog*>(dialog)) Register(dialog, controlId);
  SetHeaderStyle(headerStyle);
  singleSelection_ = !(GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  if (m_hWnd) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = UINT(controlId);
    MeasureItem(measure);
    CListBox::SendMessage(LB_SETITEMHEIGHT, 0, LPARAM(measure.itemHeight));
  }
  return 1;
}

void CPList::MeasureItem(MEASUREITEMSTRUCT& item) {
  if (itemHeight_ == -1 && m_hWnd) {
    const HDC dc = ::GetDC(m_hWnd);
    const HFONT font = GetFont();
    const HFONT old = font ? SelectObject(dc, font) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32A(dc, "\xC5g", 2, &extent);
    if (old) SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    itemHeight_ = int(extent.cy);
  }
  item.itemHeight = UINT(itemHeight_);
}

// ---- selection ----

void CPList::SetSelectedIndex(int index) {
  if (m_hWnd)
    SetCurSel(index);
  else
    storedSelection_ = index;
}

int CPList::GetSelectedIndex() { return m_hWnd ? GetCurSel() : storedSelection_; }

CString CPList::GetSelectedText() {
  if (!m_hWnd) return storedText_;
  const int selected = GetCurSel();
  textBuffer_.Empty();
  if (selected >= 0) GetItemText(textBuffer_, selected);
  return textBuffer_;
}

// ---- rows and key texts ----

void CPList::AddTabItems(const char* text, bool addSorted) {
  CStringArray pieces;
  SplitToArray(text, pieces, '\t', false);
  for (int i = 0; i < pieces.GetSize(); ++i) {
    if (pieces[i].IsEmpty()) continue;
    if (addSorted)
      CListBox::AddString(pieces[i]);
    else
      CListBox::InsertString(-1, pieces[i]);
  }
}

void CPList::AddTabItemsRes(UINT id, bool addSorted) { AddTabItems(LoadResString(id), addSorted); }

void CPList::AddCodedItems(const char* text) {
  CStringArray pieces;
  SplitToArray(text, pieces, '\t', false);
  for (int i = 0; i < pieces.GetSize(); ++i) {
    if (pieces[i].IsEmpty()) continue;
    InsertStringWithText(-1, GetToken(pieces[i], 0, '|'), GetToken(pieces[i], 1, '|'));
  }
}

void CPList::AddCodedItemsRes(UINT id) { AddCodedItems(LoadResString(id)); }

uintptr_t CPList::KeepKeyText(const char* keyText) {
  auto copy = std::make_unique<CString>(keyText ? keyText : "");
  const auto data = reinterpret_cast<uintptr_t>(copy.get());
  keyTexts_[data] = std::move(copy);
  ownsKeyTexts_ = true;
  return data;
}

const CString* CPList::KeyTextOf(uintptr_t data) const {
  const auto found = keyTexts_.find(data);
  return found == keyTexts_.end() ? nullptr : found->second.get();
}

int CPList::InsertStringWithText(int index, const char* text, const char* keyText) {
  const int inserted = CListBox::InsertString(index, text);
  if (inserted >= 0) SetItemData(inserted, KeepKeyText(keyText));
  return inserted;
}

int CPList::AddStringWithText(const char* text, const char* keyText) {
  const int added = CListBox::AddString(text);
  if (added >= 0) SetItemData(added, KeepKeyText(keyText));
  return added;
}

int CPList::InsertStringWithNumber(int index, const char* text, int number) {
  return InsertStringWithText(index, text, Format("%d", number));
}

int CPList::AddStringWithNumber(const char* text, int number) {
  return AddStringWithText(text, Format("%d", number));
}

void CPList::GetItemDataText(CString& out, int index) {
  out.Empty();
  if (!ownsKeyTexts_ || index < 0 || !m_hWnd) return;
  if (const CString* key = KeyTextOf(GetItemData(index))) out = *key;
}

int CPList::GetSelectedDataText(CString& out) {
  const int index = m_hWnd ? GetCurSel() : -1;
  GetItemDataText(out, index);
  return index;
}

int CPList::GetSelectedNumber(int* number) {
  CString key;
  const int index = GetSelectedDataText(key);
  if (number) *number = atoi(key);
  return index;
}

int CPList::SelectByDataText(const char* text) {
  int found = -1;
  CString key;
  for (int i = 0; m_hWnd && i < GetCount() && found < 0; ++i) {
    GetItemDataText(key, i);
    if (StrEqualNoCase(key, text)) found = i;
  }
  SetCurSel(found);
  return found;
}

int CPList::SelectByNumber(int number) { return SelectByDataText(Format("%d", number)); }

void CPList::FreeItemDataAt(int index) {
  if (!m_hWnd || index < 0 || index >= GetCount()) return;
  const uintptr_t data = GetItemData(index);
  if (keyTexts_.erase(data) != 0) SetItemData(index, 0);
}

void CPList::FreeItemData() {
  if (!ownsKeyTexts_) return;
  for (int i = 0; m_hWnd && i < GetCount(); ++i) FreeItemDataAt(i);
  // Key texts of rows that are gone already go with them.
  keyTexts_.clear();
  ownsKeyTexts_ = false;
}

void CPList::ResetContent() {
  FreeItemData();
  if (m_hWnd) CListBox::ResetContent();
}

void CPList::GetItemText(CString& out, int index) {
  out.Empty();
  if (!m_hWnd || index < 0 || index >= GetCount()) return;
  GetText(index, out);
}

void CPList::GetItemColumnText(CString& text, int item, int column) {
  CString row;
  GetItemText(row, item);
  text = GetToken(row, column, '\t');
}

// ---- what the list base asks of the list window ----

HDC CPList::GetListDC() { return ::GetDC(m_hWnd); }
void CPList::ReleaseListDC(HDC dc) { ::ReleaseDC(m_hWnd, dc); }
void CPList::InvalidateList(bool erase) {
  if (m_hWnd) Invalidate(erase);
}
void CPList::GetListClientRect(RECT* rect) {
  *rect = RECT{};
  if (m_hWnd) GetClientRect(rect);
}
void CPList::SetListFocus() {
  if (m_hWnd) SetFocus();
}
int CPList::GetCurSel() { return m_hWnd ? CListBox::GetCurSel() : storedSelection_; }
int CPList::GetCaretIndex() { return m_hWnd ? int(CListBox::SendMessage(LB_GETCARETINDEX)) : -1; }
int CPList::GetTopIndex() { return m_hWnd ? CListBox::GetTopIndex() : 0; }
void CPList::SetTopIndex(int index) {
  if (m_hWnd) CListBox::SetTopIndex(index);
}
int CPList::GetItemRect(int index, RECT* rect) {
  return m_hWnd ? int(CListBox::SendMessage(LB_GETITEMRECT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(rect))))
                : -1;
}
void CPList::SetSel(int index, bool select) {
  if (m_hWnd) CListBox::SetSel(index, select);
}
void CPList::SetCurSel(int index) {
  if (m_hWnd) CListBox::SetCurSel(index);
}
void CPList::SetCaretIndex(int index, bool scroll) {
  if (m_hWnd) CListBox::SendMessage(LB_SETCARETINDEX, WPARAM(index), scroll ? 0 : 1);
}

// ---- colours and drawing ----

COLORREF CPList::GetSelectionColor(HWND list) {
  if (::GetFocus() != list && StandardSystemColors()) return kInactiveSelectionColor;
  return GetSysColor(COLOR_HIGHLIGHT);
}

COLORREF CPList::GetSelectionTextColor(HWND list) {
  if (::GetFocus() != list && StandardSystemColors()) return 0;
  return GetSysColor(COLOR_HIGHLIGHTTEXT);
}

UINT CPList::GetDrawTextFlags(int column) {
  const CPColumn* found = header_ ? header_->GetColumn(column) : nullptr;
  UINT flags = kBaseTextFlags;
  if (found && found->GetAlignment() == 2) flags |= DT_RIGHT;
  if (header_ && !(headerStyle_ & kListStyleNoEllipsis)) flags |= DT_END_ELLIPSIS;
  const bool last = header_ && column == header_->GetColumnCount() - 1;
  if (found && found->GetAlignment() == 0 && last && (GetStyle() & WS_HSCROLL) && (headerStyle_ & kListStyleNoEllipsis))
    flags |= DT_NOCLIP;
  return flags;
}

BOOL CPList::IsSameText(int, const char* a, const char* b) { return StrEqualNoCase(a, b); }
int CPList::CompareText(int, const char* a, const char* b) { return CompareNoCase(a, b); }

void CPList::DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect) {
  CString text;
  GetItemColumnText(text, int(item.itemID), column);
  RECT cell = rect;
  DrawTextA(item.hDC, text, -1, &cell, GetDrawTextFlags(column));
}

int CPList::GetCellTextWidth(HDC dc, int column, const CString& text) {
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
  return int(extent.cx) + ListCellPadding(header_ ? header_->GetColumn(column) : nullptr);
}

void CPList::FitColumnsToTexts() {
  if (!header_ || !header_->m_hWnd || !m_hWnd) return;
  std::vector<int> widths(size_t(header_->GetColumnCount()));
  for (size_t column = 0; column < widths.size(); ++column) widths[column] = header_->GetCaptionWidth(int(column));
  const HDC dc = ::GetDC(m_hWnd);
  const HFONT font = GetFont();
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  // Each row's text is fetched and split once; a cell that repeats the one above it (a group's name, a kind) is
  // not measured again.
  struct MeasuredCell {
    CString text;
    int width = -1;
  };
  std::vector<MeasuredCell> above(widths.size());
  CString row;
  for (int item = 0, count = GetCount(); item < count; ++item) {
    GetItemText(row, item);
    std::string_view rest = row.view();
    for (size_t column = 0; column < widths.size(); ++column) {
      const size_t tab = rest.find('\t');
      const std::string_view cell = rest.substr(0, tab);
      rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
      MeasuredCell& measured = above[column];
      if (measured.width < 0 || measured.text.view() != cell) {
        measured.text = CString(cell);
        measured.width = GetCellTextWidth(dc, int(column), measured.text);
      }
      widths[column] = std::max(widths[column], measured.width);
    }
  }
  if (old) SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  header_->FitColumns(widths);
  InvalidateList(true);
}

void CPList::DrawItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const int index = int(item.itemID);
  const int count = GetCount();
  const bool exists = index < count;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  if (selected) {
    const bool system = UsesSystemSelectionColors() != FALSE;
    back = system ? GetSysColor(COLOR_HIGHLIGHT) : GetSelectionColor(m_hWnd);
    text = system ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSelectionTextColor(m_hWnd);
  } else {
    if (shadeAlternate_ && (index & 1) && back == kWhite && exists) back = kAlternateRowColor;
    if ((item.itemState & (ODS_GRAYED | ODS_DISABLED)) || !IsWindowEnabled()) text = GetSysColor(COLOR_GRAYTEXT);
  }
  const int saved = SaveDC(dc);
  // The rows are drawn in the list's own font, which also measured their height; the context's own is the bold
  // system font.
  if (const HFONT font = GetFont()) SelectObject(dc, font);
  FillSolidRect(dc, &item.rcItem, GetNearestColor(dc, back));
  const HPEN pen = CreatePen(int(PS_SOLID), 0, kLineColor);
  SelectObject(dc, pen);
  if (index == count) {
    MoveToEx(dc, item.rcItem.left, item.rcItem.top, nullptr);
    LineTo(dc, item.rcItem.right, item.rcItem.top);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, GetNearestColor(dc, back));
  auto* dialog = dynamic_cast<CPDialog*>(GetParent());
  const int columns = header_ ? header_->GetColumnCount() : 1;
  for (int column = 0; exists && column < columns; ++column) {
    const CPColumn* found = header_ ? header_->GetColumn(column) : nullptr;
    const CRect cell = ListCellRect(found, item.rcItem);
    CString cellText;
    GetItemColumnText(cellText, index, column);
    const bool drawn = dialog && dialog->DrawListCell(GetDlgCtrlID(), dc, index, column, cellText, cell,
                                                      GetDrawTextFlags(column), selected);
    if (!drawn) DrawItemText(item, column, cell);
    if ((headerStyle_ & kListStyleColumnLines) && found && column < columns - 1)
      VerticalLine(dc, found->GetRect().right - 2, item.rcItem.top, item.rcItem.bottom);
  }
  RestoreDC(dc, saved);
  DeleteObject(pen);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void CPList::EraseBackground(HDC dc) {
  CRect client;
  GetClientRect(&client);
  FillSolidRect(dc, &client, GetSysColor(COLOR_WINDOW));
  if (!header_ || !(headerStyle_ & kListStyleColumnLines)) return;
  const HPEN pen = CreatePen(int(PS_SOLID), 0, kLineColor);
  const HPEN old = SelectObject(dc, pen);
  for (int i = 0; i + 1 < header_->GetColumnCount(); ++i)
    VerticalLine(dc, header_->GetColumn(i)->GetRect().right - 2, client.top, client.bottom);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The list box hands its rows to the parent to draw; this list draws its own, row by row, and the place after
// the last row.
void CPList::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  CRect client;
  GetClientRect(&client);
  const int count = GetCount();
  const int caret = GetCaretIndex();
  const bool focused = ::GetFocus() == m_hWnd;
  const int height = std::max(1, int(CListBox::SendMessage(LB_GETITEMHEIGHT)));
  int y = 0;
  for (int index = GetTopIndex(); index <= count && y < client.bottom; ++index, y += height) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = UINT(GetDlgCtrlID());
    item.itemID = UINT(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = m_hWnd;
    item.hDC = dc;
    item.rcItem = RECT{0, y, client.right, y + height};
    if (index < count) {
      const bool selected = singleSelection_ ? index == CListBox::GetCurSel() : CListBox::GetSel(index) > 0;
      item.itemState = (selected ? ODS_SELECTED : 0) | (focused && index == caret ? ODS_FOCUS : 0);
      item.itemData = GetItemData(index);
    }
    DrawItem(item);
  }
  EndPaint(m_hWnd, &paint);
}

void CPList::DrawFocusAround(int index) {
  CRect row, client;
  if (GetItemRect(index, &row) == -1) return;
  GetClientRect(&client);
  ::IntersectRect(&row, &row, &client);
  const HDC dc = ::GetDC(m_hWnd);
  DrawFocusRect(dc, &row);
  ::ReleaseDC(m_hWnd, dc);
}

// ---- messages ----

void CPList::NotifySelChange() {
  CWnd* parent = GetParent();
  if (parent)
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), LBN_SELCHANGE),
                        LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
}

bool CPList::AskParentMayChange() {
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent || ::SendMessage(parent, PWM_QUERY_CHANGE, WPARAM(GetDlgCtrlID()), 0) != 0) return true;
  NotifyParentCtrl(m_hWnd, PWM_CHANGE_REFUSED);
  return false;
}

LRESULT CPList::OnCtrlCommand(WPARAM wParam, LPARAM lParam) {
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return 1;
  switch (HIWORD(DWORD(wParam))) {
    case LBN_SELCHANGE:
      ::SendMessage(parent, PWM_CHANGED, wParam, lParam);
      if (::IsWindow(parent)) ::SendMessage(parent, PWM_COMMITTED, wParam, lParam);
      break;
    case LBN_SETFOCUS:
      ::SendMessage(parent, PWM_SETFOCUS, wParam, lParam);
      break;
    case LBN_KILLFOCUS:
      ::SendMessage(parent, PWM_KILLFOCUS, wParam, lParam);
      break;
    default:
      break;
  }
  return 1;
}

void CPList::OnDestroyMessage() {
  storedSelection_ = CListBox::GetCurSel();
  storedText_.Empty();
  if (storedSelection_ >= 0 && GetCount() > 0) GetItemText(storedText_, storedSelection_);
  FreeItemData();
}

void CPList::ApplyLayout(WPARAM notify, const char* text) {
  ApplyHeaderLayout(text);
  if (singleSelection_) {
    SetCurSel(0);
  } else {
    CListBox::SetSel(-1, FALSE);
    SetSel(0, true);
  }
  if (notify) NotifySelChange();
  if (auto* dialog = dynamic_cast<CPDialog*>(GetParent())) dialog->OnListLayoutApplied();
}

void CPList::ForwardRButtonDown(UINT flags, int x, int y) {
  CWnd* parent = GetParent();
  if (::GetCapture() || !parent) return;
  POINT point{x, y};
  ClientToScreen(&point);
  parent->ScreenToClient(&point);
  parent->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(WORD(point.x), WORD(point.y)));
}

LRESULT CPList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      storedSelection_ = -1;
      storedText_.Empty();
      break;
    case PWM_QUERY_CHANGE:
    case PWM_REQUEST:
    case PWM_CHANGED:
      return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
    case PWM_CTRL_COMMAND:
      return OnCtrlCommand(wParam, lParam);
    case PWM_QUERY_COLORS:
      return 1;
    case PWM_VALIDATE:
      return 2;
    case PWM_APPLY_LIST_LAYOUT:
      ApplyLayout(wParam, reinterpret_cast<const char*>(lParam));
      return 0;
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      OnDestroyMessage();
      break;
    case WM_NCDESTROY:
      ReleaseConnector();
      OnHoverNcDestroy();
      break;
    case WM_SIZE: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      OnListSized();
      return result;
    }
    case WM_LBUTTONDOWN:
      if (!AskParentMayChange()) return 0;
      break;
    case WM_RBUTTONDOWN:
      ForwardRButtonDown(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_KEYDOWN:
      if (titleTip_.m_hWnd && ::GetCapture() == titleTip_.m_hWnd) titleTip_.Hide();
      if (!AskParentMayChange()) return 0;
      if (header_ && !(headerStyle_ & kListStyleNoSearch) && (wParam < kFirstMoveKey || wParam > kLastMoveKey))
        return 0;
      break;
    case WM_CHAR:
      if (!AskParentMayChange()) return 0;
      if (!header_ || (headerStyle_ & kListStyleNoSearch)) break;
      header_->OpenSearch(-1, char(wParam));
      return 0;
    case WM_MOUSEMOVE: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      OnListMouseMove(UINT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return result;
    }
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
