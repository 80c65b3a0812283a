// The grid window's column layout by the model's sizing mode: shares of the grid's width in percent, stored pixel
// widths, a stretch column that takes the rest, and in mode 0 the grid base's plain layout.

#include <algorithm>

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"

namespace {

constexpr int kLeastStretchWidth = 3;

}  // namespace

int CPGrid::GetColumnPercentFromModel(int col) {
  if (data_->GetColumnSizing() == 2 && data_->HasStoredWidths()) return data_->GetStoredPercent(col);
  return data_->GetColumnWidth(col);
}

// The client width less the row-title column, which gets the model's row-header width.
int CPGrid::LayoutWidth() {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  int width = client.Width();
  if (data_->HasRowHeaders()) {
    SetColWidth(0, 0, data_->GetRowHeaderWidth());
    width -= data_->GetRowHeaderWidth();
  }
  return width;
}

void CPGrid::LayoutColumns() {
  if (!data_) return;
  const int mode = data_->GetColumnSizing();
  if (mode == 0) {
    LayoutMode0();
    return;
  }
  const int cols = GetColCount();
  if (cols < 1) return;
  const BOOL wasLocked = LockUpdate(TRUE);
  const int width = LayoutWidth();
  const int stretch = data_->GetStretchColumn();
  const auto widthOf = [&](int col) {
    const int pixels = data_->GetColumnPixelWidth(col);
    return pixels != -1 ? pixels : width * GetColumnPercentFromModel(col) / 100;
  };
  int total = 0;
  for (int col = 0; col < cols; ++col) {
    int w = data_->GetColumnPixelWidth(col);
    if (col == stretch && w == -1) {
      int others = 0;
      for (int other = 0; other < cols; ++other)
        if (other != col) others += widthOf(other);
      w = std::max(width - others, kLeastStretchWidth);
    } else if (w == -1) {
      w = width * GetColumnPercentFromModel(col) / 100;
    }
    w = std::min(std::max(w, data_->GetColumnMinWidth(col)), data_->GetColumnMaxWidth(col));
    // The last column ends one pixel inside the grid.
    if (col == cols - 1 && total + w >= width) {
      if (mode == 2 || (mode == 4 && total + w - width <= 2)) w = width - total - 1;
    }
    total += w;
    SetColWidth(col + 1, col + 1, w);
  }
  LockUpdate(wasLocked);
  Redraw();
  if (CWnd* owner = GetOwnerWnd(); owner && owner->m_hWnd) owner->PostMessage(PWM_GRID_WIDTHS, 0, 0);
}

// Mode 0: the plain layout unless the model lays its shares out, with a stretch column taking the rest.
void CPGrid::LayoutMode0() {
  if (data_->UsesPlainLayout()) {
    CPGridBase::LayoutColumns();
    return;
  }
  const int cols = GetColCount();
  if (cols < 1) return;
  const int stretch = data_->GetStretchColumn();
  const BOOL wasLocked = LockUpdate(TRUE);
  const int width = LayoutWidth();
  int shares = 0;
  for (int col = 0; col < cols; ++col)
    if (col != stretch) shares += data_->GetColumnWidth(col);
  if (!data_->AppliesPercentAlways() && !(shares > 0 && shares < 101)) {
    LockUpdate(wasLocked);
    CPGridBase::LayoutColumns();
    return;
  }
  int others = 0;
  for (int col = 0; col < cols; ++col) {
    if (col == stretch) continue;
    const int w = std::min(std::max(width * data_->GetColumnWidth(col) / 100, data_->GetColumnMinWidth(col)),
                           data_->GetColumnMaxWidth(col));
    SetColWidth(col + 1, col + 1, w);
    others += w;
  }
  if (stretch >= 0 && stretch < cols)
    SetColWidth(stretch + 1, stretch + 1, std::max(width - others - 1, data_->GetColumnMinWidth(stretch)));
  LockUpdate(wasLocked);
  Redraw();
}
