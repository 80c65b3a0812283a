#pragma once
// CUpdateChangedListBox: the owner-drawn rows of the changed-accounts dialog, each drawn in the columns of the
// dialog's heading labels, with what changed in red. A selected row looks like any other.

#include <cstdint>

#include "platform/appfw/controls.h"

class CUpdateChangedKontoDlg;

class CUpdateChangedListBox : public CListBox {
 public:
  static constexpr int kMaxColumns = 20;

  explicit CUpdateChangedListBox(CUpdateChangedKontoDlg& owner) : owner_(owner) {}

  // Heading-control ids ended by -1 and one text format per column; both borrowed.
  void SetColumns(const int* headingIds, const UINT* formats);
  void DrawItem(const DRAWITEMSTRUCT& item);
  void MeasureItem(MEASUREITEMSTRUCT& item);

 private:
  void DrawField(HDC dc, const CString& text, int column, const RECT& row, COLORREF color);

  CUpdateChangedKontoDlg& owner_;
  const int* headingIds_ = nullptr;
  const UINT* formats_ = nullptr;
  int columnCount_ = 0;
};

// Whether the field of a column (0 to 3) is drawn red for the row's change flags.
bool IsChangedColumn(int column, uint32_t flags);
