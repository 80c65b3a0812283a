/*
 * Paints and measures the rows of an owner-drawn list whose columns follow the heading labels of
 * the parent dialog. SetColumns has to name the headings and formats before fields can be placed.
 * For each row DrawItem asks the owning dialog for one tab-separated text and its change flags,
 * cuts the text into fields and hands them to DrawField. The heading positions are read while
 * painting, so moved headings take their columns along at the next paint.
 */
#include "windows/accounts/dialogs/updatechangedlistbox.h"

#include "framework/values/tokens.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/window.h"
#include "windows/accounts/dialogs/updatechangedkontodlg.h"

namespace {

constexpr COLORREF kChangedColor = RGB(255, 0, 0);
constexpr int kFallbackRowHeight = 20;
constexpr int kRowWidth = 200;

// The change flags that make a column red: number, name, old balance, new balance.
constexpr uint32_t kRedFlags[] = {kImportNewAccount, kImportNewAccount | kImportNameChanged,
                                  kImportNewAccount | kImportBalanceChanged, kImportPreviousYearChanged};

}  // namespace

bool IsChangedColumn(int column, uint32_t flags) {
  // The range is tested before the lookup because kRedFlags has four entries while a list may have
  // up to kMaxColumns columns. The new-account flag alone reddens columns 0 to 2; column 3 looks
  // only at kImportPreviousYearChanged.
  return column >= 0 && column < 4 && (flags & kRedFlags[column]) != 0;
}

void CUpdateChangedListBox::SetColumns(const int* headingIds, const UINT* formats) {
  headingIds_ = headingIds;
  formats_ = formats;
  // Counting starts over, so a later call replaces the columns. Ids {1691, 1821, -1} give 2
  // columns; a null list gives 0, and DrawItem then prints the row text in one piece.
  columnCount_ = 0;
  while (headingIds && headingIds[columnCount_] != -1 && columnCount_ < kMaxColumns) ++columnCount_;
}

void CUpdateChangedListBox::MeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemWidth = kRowWidth;
  // The fallback is set first, so it stands when there is no window or device context yet, or when
  // the measured height is 0.
  item.itemHeight = kFallbackRowHeight;
  const HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc) return;
  // The parent's font is measured because DrawItem writes with the same one; the two must agree or
  // the rows get the wrong height.
  const HFONT font = HFONT(::SendMessage(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32A(dc, "M", 1, &extent);
  if (old) SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  if (extent.cy > 0) item.itemHeight = UINT(extent.cy);
}

void CUpdateChangedListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // Windows sends item -1 for an empty list; the cast makes it negative, so the range test turns
  // it away.
  const int row = int(item.itemID);
  if (row < 0 || row >= GetCount()) return;
  const HDC dc = item.hDC;
  const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  // The whole row is painted white whatever the item state says, which also clears the old text
  // before the new is drawn transparently.
  FillRect(dc, &item.rcItem, white);
  DeleteObject(white);
  uint32_t flags = 0;
  const CString text = owner_.GetRowText(row, &flags);
  const HFONT font = HFONT(::SendMessage(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  const COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
  if (!::GetParent(m_hWnd) || columnCount_ == 0) {
    RECT rect = item.rcItem;
    SetTextColor(dc, textColor);
    DrawTextA(dc, text, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  } else {
    for (int column = 0; column < columnCount_; ++column) {
      const CString field = GetToken(text, column, '\t');
      if (column > 0 && field.IsEmpty()) continue;
      DrawField(dc, field, column, item.rcItem, IsChangedColumn(column, flags) ? kChangedColor : textColor);
    }
  }
  // The previous font goes back because the device context belongs to the caller; old is null when
  // no font was selected.
  if (old) SelectObject(dc, old);
}

// A right-aligned column ends where its heading ends, any other starts where its heading starts.
void CUpdateChangedListBox::DrawField(HDC dc, const CString& text, int column, const RECT& row, COLORREF color) {
  RECT rect = row;
  if (column > 0) {
    const HWND parent = ::GetParent(m_hWnd);
    // Both rectangles are brought into the parent's coordinates, and subtracting list.left turns a
    // heading edge into a list position. With a heading from 300 to 380 and the list at 10, a
    // right-aligned field ends at 370 and any other starts at 290. The opposite edge stays that of
    // the row. Column 0 skips this and has the whole row.
    RECT heading{}, list{};
    ::GetClientRect(::GetDlgItem(parent, headingIds_[column]), &heading);
    ::MapWindowPoints(::GetDlgItem(parent, headingIds_[column]), parent, reinterpret_cast<POINT*>(&heading), 2);
    ::GetClientRect(m_hWnd, &list);
    ::MapWindowPoints(m_hWnd, parent, reinterpret_cast<POINT*>(&list), 2);
    if (formats_[column] & DT_RIGHT) {
      rect.right = heading.right - list.left;
    } else {
      rect.left = heading.left - list.left;
    }
  }
  SetTextColor(dc, color);
  DrawTextA(dc, text, -1, &rect, formats_[column] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
