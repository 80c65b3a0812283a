// Sorting the list by a column and the type-to-find search that the column search popup drives.

#include <algorithm>
#include <numeric>
#include <vector>

#include "framework/lists/plist.h"
#include "framework/lists/plistheader.h"
#include "platform/ui/window.h"

namespace {

struct SortRow {
  int previous = 0;
  CString key;
  CString text;
  uintptr_t data = 0;
  bool selected = false;
};

}  // namespace

void CPList::SortByColumn(int column, bool descending, bool quiet) {
  if (!header_ || !header_->GetColumn(column) || !m_hWnd) return;
  header_->SetSortMark(column, descending);
  const int remembered = singleSelection_ ? CListBox::GetCurSel() : GetCaretIndex();
  const int distance = remembered - GetTopIndex();
  const int count = GetCount();
  std::vector<SortRow> rows(size_t(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    SortRow& row = rows[size_t(i)];
    row.previous = i;
    GetItemText(row.text, i);
    GetItemColumnText(row.key, i, column);
    row.data = GetItemData(i);
    row.selected = singleSelection_ ? i == remembered : CListBox::GetSel(i) > 0;
  }
  // Equal keys keep their previous order; descending turns the whole comparison round, tie-break included.
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    int compared = CompareText(column, rows[size_t(a)].key, rows[size_t(b)].key);
    if (compared == 0) compared = rows[size_t(a)].previous - rows[size_t(b)].previous;
    return descending ? compared > 0 : compared < 0;
  });
  CListBox::SendMessage(WM_SETREDRAW, FALSE);
  CListBox::ResetContent();
  int newPosition = -1;
  for (int position = 0; position < int(order.size()); ++position) {
    const SortRow& row = rows[size_t(order[size_t(position)])];
    CListBox::InsertString(-1, row.text);
    SetItemData(position, row.data);
    if (!singleSelection_ && row.selected) CListBox::SetSel(position, TRUE);
    if (row.previous == remembered) newPosition = position;
  }
  if (newPosition >= 0) {
    SetTopIndex(std::max(0, newPosition - distance));
    if (singleSelection_)
      SetCurSel(newPosition);
    else
      SetCaretIndex(newPosition, true);
    if (!quiet) NotifySelChange();
  } else {
    SetTopIndex(0);
    SetCaretIndex(0, true);
  }
  CListBox::SendMessage(WM_SETREDRAW, TRUE);
  Invalidate(TRUE);
}

void CPList::SearchText(int column, const CString& text) {
  if (column < 0 || !m_hWnd) return;
  if (text.IsEmpty()) {
    if (singleSelection_) SetCurSel(-1);
    NotifySelChange();
    return;
  }
  const int count = GetCount();
  const int current = singleSelection_ ? CListBox::GetCurSel() : GetCaretIndex();
  const int start = current < 0 ? 0 : current;
  CString field;
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    GetItemColumnText(field, index, column);
    if (!IsSameText(column, text, field.Left(text.GetLength()))) continue;
    if (singleSelection_) {
      SetCurSel(index);
    } else {
      CRect old;
      if (GetItemRect(current, &old) != -1) InvalidateRect(&old, TRUE);
      SetCaretIndex(index, true);
      UpdateWindow();
      DrawFocusAround(index);
    }
    NotifySelChange();
    return;
  }
  MessageBeep(0xFFFFFFFF);
}
