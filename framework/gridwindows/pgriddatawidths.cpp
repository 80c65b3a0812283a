// The grid model's column widths: the sizing modes, pixel widths from shares or stored widths, the user's drags,
// the reset, and the stored widths' text form in the application's profile.
//
// Modes: 0 plain layout, 1 percentages without user sizing, 2 percentages where a drag moves the border between
// two columns, 3 stored pixel widths kept on resizing, 4 stored pixel widths stretched to fill the grid.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/controls/appsupport.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "framework/text/textres.h"
#include "platform/gdi/units.h"

namespace {

constexpr int kLeastDraggedWidth = 3;
constexpr int kMaxStoredText = 99;

// The application's profile section: the text of the product-name string.
CString ProfileSection(CAppSupport& support) { return LoadResString(support.GetProductNameId()); }

bool activatingPageView = false;

}  // namespace

void SetActivatingPageView(bool activating) { activatingPageView = activating; }
bool IsActivatingPageView() { return activatingPageView; }

int CPGridData::GetColumnSizing() { return 0; }
int CPGridData::AllowsColumnTracking() { return GetColumnSizing() != 1 ? 1 : 0; }
int CPGridData::GetColumnWidth(int) { return 0; }
int CPGridData::GetColumnMinWidth(int) { return -32767; }
int CPGridData::GetColumnMaxWidth(int) { return 32767; }
int CPGridData::GetColumnMinPixels(int) { return -1; }
int CPGridData::GetColumnMaxPixels(int) { return -1; }
int CPGridData::UsesPlainLayout() { return GetColumnSizing() == 0 ? 1 : 0; }
int CPGridData::AppliesPercentAlways() { return GetColumnSizing() != 0 ? 1 : 0; }
int CPGridData::GetStretchColumn() { return GetColumnSizing() != 0 ? -1 : 0; }
int CPGridData::AllowsDragPastColumns() { return GetColumnSizing() == 0 ? 1 : 0; }
void CPGridData::OnColumnWidthChanged(int col, int width) { StoreColumnWidth(col, width); }
void CPGridData::OnColumnResized(int, int) {}
bool CPGridData::RelayoutsOnSize() { return GetColumnSizing() != 3; }
bool CPGridData::SavesColumnWidths() { return GetColumnSizing() >= 2 && GetColumnSizing() <= 4; }

int CPGridData::GetClientWidth() {
  if (!grid_ || !grid_->m_hWnd) return 1;
  CRect client;
  grid_->GetClientRect(&client);
  int width = client.Width();
  if (HasRowHeaders()) width -= GetRowHeaderWidth();
  return std::max(width, 1);
}

// A stored width's share of the sum of all stored widths; the model's share without stored widths.
int CPGridData::GetStoredPercent(int col) {
  if (col < 0 || col >= int(widths_.size()) || referenceWidth_ == 0) return GetColumnWidth(col);
  int sum = 0;
  for (const CColumnWidth& entry : widths_) sum += entry.width;
  return sum ? MulDiv(widths_[size_t(col)].width, 100, sum) : GetColumnWidth(col);
}

int CPGridData::GetEffectiveColumnWidth(int col) { return GetStoredPercent(col); }

int CPGridData::GetColumnPixelWidth(int col) {
  const int cols = GetColCount();
  if (col < 0 || col >= cols) return -1;
  const int mode = GetColumnSizing();
  const bool stored = col < int(widths_.size());
  if (mode == 3) {
    if (stored && referenceWidth_ != 0) {
      int width = widths_[size_t(col)].width;
      if (GetColumnMinPixels(col + 1) != -1) width = std::max(width, GetColumnMinPixels(col + 1));
      if (GetColumnMaxPixels(col + 1) != -1) width = std::min(width, GetColumnMaxPixels(col + 1));
      return width;
    }
    const int client = GetClientWidth();
    const int width = GetColumnWidth(col) * client / 100;
    if (col != cols - 1) return width;
    int others = 0;
    for (int c = 0; c < cols - 1; ++c) others += GetColumnPixelWidth(c);
    const int rest = client - others;
    return others < client && std::abs(width - rest) < 3 ? rest - 1 : width;
  }
  if (mode == 4 && referenceWidth_ != 0 && stored) {
    const int available = GetClientWidth();
    int sum = 0;
    for (const CColumnWidth& entry : widths_) sum += entry.width;
    if (available < sum && sum < referenceWidth_ && !IsActivatingPageView()) referenceWidth_ = sum - 1;
    if (sum >= available || referenceWidth_ >= sum) return widths_[size_t(col)].width;
    const int spread = MulDiv(available - sum, 1, cols);
    if (col != cols - 1) return widths_[size_t(col)].width + spread;
    return available + widths_[size_t(col)].width - sum - spread * (cols - 1);
  }
  return -1;
}

// Twips at the screen's resolution; without a layout the share of the grid's area (1000 pixels without one).
int CPGridData::GetColumnTwips(int col) {
  int width = GetColumnPixelWidth(col);
  if (width == -1) {
    int area = 0;
    if (grid_ && grid_->m_hWnd) {
      CRect client;
      grid_->GetClientRect(&client);
      area = client.Width();
    }
    if (area <= 0) area = 1000;
    width = std::max(GetColumnWidth(col) * area / 100, GetColumnMinPixels(col + 1));
    if (width == -1) width = 40;
  }
  const int dpi = GetScreenDpiX();
  return dpi ? MulDiv(width, 1440, dpi) : 0;
}

void CPGridData::TakeColumnWidths() {
  const int cols = GetColCount();
  widths_.assign(size_t(std::max(cols, 0)), CColumnWidth{});
  if (grid_)
    for (int col = 0; col < cols; ++col) widths_[size_t(col)].width = grid_->GetColWidth(col + 1);
  referenceWidth_ = GetClientWidth();
}

void CPGridData::PostWidthsChanged(int wParam, int lParam) {
  CWnd* owner = GetOwnerWindow();
  if (owner && owner->m_hWnd) owner->PostMessage(PWM_GRID_WIDTHS, WPARAM(wParam), LPARAM(lParam));
}

// The user dragged a border: every width is taken as it is now; in mode 2 the right neighbour gives or takes the
// difference, and the last column cannot be set this way.
void CPGridData::StoreColumnWidth(int col, int width) {
  const int cols = GetColCount();
  if (col < 0 || col >= cols) return;
  const int oldWidth = grid_ ? grid_->GetColWidth(col + 1) : width;
  TakeColumnWidths();
  if (widths_.empty()) return;
  if (GetColumnSizing() == 2) {
    if (col == cols - 1) return;
    CColumnWidth& neighbour = widths_[size_t(col) + 1];
    neighbour.width = std::max(neighbour.width + oldWidth - width, kLeastDraggedWidth);
  }
  widths_[size_t(col)].width = width;
  widths_[size_t(col)].changed = 1;
  PostWidthsChanged(col, col);
}

void CPGridData::ApplyColumnWidths() {
  if (!grid_) return;
  if (GetColumnSizing() == 2) {
    grid_->LayoutColumns();
    grid_->UpdateScrollbars();
  }
  grid_->Redraw();
}

void CPGridData::ForgetColumnWidths() {
  referenceWidth_ = 0;
  widths_.clear();
}

void CPGridData::ResetColumnWidths() {
  ForgetColumnWidths();
  if (grid_) grid_->LayoutColumns();
  PostWidthsChanged(0, 0);
}

// "count;0;0;width...;reference"; empty when nothing is stored.
CString CPGridData::FormatColumnWidths() {
  if (referenceWidth_ == 0) return "";
  CString text;
  text.Format("%d;%d;%d", int(widths_.size()), 0, 0);
  for (const CColumnWidth& entry : widths_) {
    CString field;
    field.Format(";%d", entry.width);
    text += field;
  }
  CString reference;
  reference.Format(";%d", referenceWidth_);
  return text + reference;
}

// A text stored for another column count is ignored; missing fields read as 0.
void CPGridData::ParseColumnWidths(const char* text) {
  if (!text || !*text) return;
  std::vector<int> fields;
  for (const char* p = text;;) {
    fields.push_back(atoi(p));
    p = strchr(p, ';');
    if (!p) break;
    ++p;
  }
  const auto field = [&](size_t index) { return index < fields.size() ? fields[index] : 0; };
  const int cols = GetColCount();
  if (field(0) != cols) return;
  const int reference = field(size_t(cols) + 3);
  if (reference == 0) return;
  referenceWidth_ = reference;
  if (int(widths_.size()) != cols) widths_.assign(size_t(cols), CColumnWidth{});
  for (int col = 0; col < cols; ++col) widths_[size_t(col)].width = field(size_t(col) + 3);
}

bool CPGridData::SaveColumnWidths() {
  if (!AllowsColumnTracking() || !SavesColumnWidths() || profileKey_.IsEmpty()) return false;
  CAppSupport* support = GetAppSupport();
  if (!support) return false;
  const CString text = FormatColumnWidths();
  return support->WriteSettingString(ProfileSection(*support), profileKey_, text.IsEmpty() ? nullptr : text.c_str());
}

bool CPGridData::LoadColumnWidths() {
  ForgetColumnWidths();
  if (!AllowsColumnTracking() || !SavesColumnWidths() || profileKey_.IsEmpty()) return false;
  CAppSupport* support = GetAppSupport();
  if (!support) return false;
  const CString text = support->GetSettingString(ProfileSection(*support), profileKey_, "").Left(kMaxStoredText);
  ParseColumnWidths(text);
  if (grid_) {
    grid_->LayoutColumns();
    if (grid_->m_hWnd) grid_->FitRows();
  }
  return true;
}
