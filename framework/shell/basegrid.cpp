/*
 * Keeps a small dialog grid's cell texts in a sparse map keyed by row and column and answers the
 * grid control's style requests from it. Attach comes first, since it binds the window and the
 * owner dialog that later notifications go to. SetColumnHeadings writes row 0 of the same map from
 * the column table, sets the widths and ends in FitColumns. An edit returns through
 * StoreStyleRowCol, which changes the map before it tells the owner.
 */
#include "framework/shell/basegrid.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/gdi/windowdc.h"
#include "platform/grid/combocell.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace {

constexpr COLORREF kInterior = RGB(255, 255, 255);
constexpr COLORREF kGridLines = RGB(192, 192, 192);
constexpr int kDefaultColWidth = 50;
constexpr int kMaxAutoWidthUnits = 20000;

// The text metrics of a grid font on the display.
TEXTMETRICA DisplayMetrics(CGridWnd& grid, const CGridFontInfo& font) {
  TEXTMETRICA metrics{};
  const HDC screen = ::GetDC(nullptr);
  // The font is selected into the screen DC only for the measurement; the previous one goes back
  // before the DC is released.
  const HFONT previous = ::SelectObject(screen, grid.GetStyleFont(font));
  ::GetTextMetricsA(screen, &metrics);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  return metrics;
}

}  // namespace

BOOL CBaseGrid::Attach(CPDialog2* owner, int controlId, int rowCount, int colCount, int headerRows, int headerCols) {
  owner_ = owner;
  if (!owner || !SubclassGrid(UINT(controlId), owner)) return FALSE;
  // The same behaviour for every editor grid: a click activates a cell, no automatic header texts, borders
  // dragged in the header row, a vertical bar when needed and none across (the columns are fitted).
  CGridParams& params = Params();
  params.activateFlags = kGridActivateOnClick;
  params.autoColumnLetters = false;
  params.autoRowNumbers = false;
  params.colTracking = kGridTrackInHeader;
  params.smallestColWidth = 2;
  params.markCurrentHeaders = false;
  params.verticalLines = true;
  params.horizontalLines = true;
  params.vScrollMode = kGridScrollWhenNeeded;
  params.hScrollMode = kGridScrollNone;
  params.background = kInterior;
  params.gridLineColor = kGridLines;
  StandardStyle().interior = kInterior;
  SetDefaultColWidth(kDefaultColWidth);
  SetGridFont(true);
  // The parameters hide the members of the same name, hence this->. A negative count is kept as 0.
  this->rowCount = std::max(rowCount, 0);
  this->colCount = std::max(colCount, 0);
  // Row 0 and column 0 are the headers. They are hidden rather than removed, so data cells are
  // numbered from 1 whether or not a header shows.
  HideRows(0, 0, headerRows <= 0);
  HideCols(0, 0, headerCols <= 0);
  UpdateScrollbars();
  return TRUE;
}

void CBaseGrid::SetGridFont(bool normal) {
  CGridFontInfo& font = StandardStyle().font;
  font.faceName = "MS Sans Serif";
  font.pointSize = 8;
  font.weight = normal ? 400 : 700;
  // Multiplying before dividing keeps the integer precision: a text height of 13 gives 169 / 10 =
  // 16 pixels.
  SetDefaultRowHeight(int(DisplayMetrics(*this, font).tmHeight) * 13 / 10);
  Redraw();
}

// The base answer is that no cell may be edited, so PWM_QUERY_LOCKED reports 1 for any current
// cell until a derived class overrides this.
BOOL CBaseGrid::IsCellEditable(int, int) { return FALSE; }

int CBaseGrid::TableCount() const { return columnTable ? std::max(columnTable->count, 0) : 0; }

const CBaseGridColumn& CBaseGrid::ColumnEntry(int col) const {
  // A static default entry, so the returned reference stays valid even without a table; it reads
  // as shown, without heading or stretch, width -1.
  static const CBaseGridColumn kNone;
  if (TableCount() == 0 || !columnTable->columns) return kNone;
  return columnTable->columns[col >= 0 && col < TableCount() ? col : 0];
}

int CBaseGrid::UnitsToPixels(int units) {
  const int average = int(DisplayMetrics(*this, StandardStyle().font).tmAveCharWidth);
  // With an average character of 5 pixels, 3000 units become 15 pixels. An average of 0 is raised
  // to 1, so widths do not collapse to nothing.
  return MulDiv(units, std::max(average, 1), 1000);
}

void CBaseGrid::SetColumnHeadings(UINT stringId) {
  if (!columnTable || !columnTable->columns) return;
  const CString headings = LoadResString(stringId);
  LockUpdate(TRUE);
  for (int col = 0; col < TableCount(); ++col) {
    const CBaseGridColumn& entry = ColumnEntry(col);
    // This only hides. A shown entry leaves the column as it is, so a header column that Attach
    // hid stays hidden.
    if (!entry.shown) HideCols(col, col, true);
    CString heading;
    if (entry.headingField >= 0) {
      heading = GetTokenStr(headings, entry.headingField, "\t");
      // Written straight into the map, not through StoreStyleRowCol, so the owner gets no
      // PWM_BASEGRID_STORED for headings.
      values_[{0, col}] = heading;
    }
    if (entry.shown && entry.width == -1) {
      // One character of room on each side of the text: a heading of 5 characters takes 1000 +
      // 5000 + 1000 = 7000 units. Beyond 18 characters the limit of 20000 applies.
      const int units = std::min(1000 + 1000 * heading.GetLength() + 1000, kMaxAutoWidthUnits);
      SetColWidth(col, col, UnitsToPixels(units));
    } else {
      SetColWidth(col, col, entry.width);
    }
  }
  LockUpdate(FALSE);
  FitColumns();
}

void CBaseGrid::FitColumns() {
  if (!m_hWnd) return;
  int used = 0;
  int lastVisible = -1;
  std::vector<int> stretchable;
  // Runs through colCount inclusive because column 0, the row header, takes up width too when it
  // is shown.
  for (int col = 0; col <= colCount; ++col) {
    if (IsColHidden(col)) continue;
    used += GetColWidth(col);
    lastVisible = col;
    // A column beyond the table is judged by entry 0, so it stretches whenever that entry does.
    if (TableCount() > 0 && ColumnEntry(col).stretch) stretchable.push_back(col);
  }
  if (lastVisible < 0) return;
  CRect client;
  GetClientRect(&client);
  // One pixel is held back. The result is negative when the columns are wider than the client
  // area, and the steps below then narrow them.
  const int free = client.Width() - used - 1;
  if (stretchable.empty()) {
    SetColWidth(lastVisible, lastVisible, GetColWidth(lastVisible) + free);
    return;
  }
  // An equal share each; the remainder a pixel each to the first (taken away when the columns are too wide).
  const int count = int(stretchable.size());
  // Division truncates toward zero and the remainder takes the sign of free: -7 pixels over 3
  // columns give share -2 and remainder -1, so the first column loses 3 and the others 2 each.
  const int share = free / count;
  const int remainder = free % count;
  LockUpdate(TRUE);
  for (int i = 0; i < count; ++i) {
    const int extra = i < std::abs(remainder) ? (remainder > 0 ? 1 : -1) : 0;
    SetColWidth(stretchable[size_t(i)], stretchable[size_t(i)], GetColWidth(stretchable[size_t(i)]) + share + extra);
  }
  LockUpdate(FALSE);
  Redraw();
}

CString CBaseGrid::GetCellValue(int row, int col) const {
  // find is used instead of operator[], which would insert an empty entry and make GetStyleRowCol
  // report a value for a cell that has none.
  const auto found = values_.find({row, col});
  return found == values_.end() ? CString() : found->second;
}

BOOL CBaseGrid::GetStyleRowCol(int row, int col, CGridCellStyle& style, int) {
  const auto found = values_.find({row, col});
  // FALSE leaves the style untouched, which tells a cell without a value apart from one holding an
  // empty text.
  if (found == values_.end()) return FALSE;
  style.value = found->second;
  return TRUE;
}

BOOL CBaseGrid::StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int, bool baseStyle) {
  // Only values of single cells are kept, so a base style is refused and the owner hears nothing.
  if (baseStyle) return FALSE;
  values_[{row, col}] = style.value;
  // Sent after the map is updated, so a handler that calls GetCellValue already reads the new
  // text.
  if (owner_) owner_->SendMessage(PWM_BASEGRID_STORED, WPARAM(row), LPARAM(col));
  return TRUE;
}

// Left and Right go on across the ends of the rows; at the grid's first and last cell the focus leaves it.
BOOL CBaseGrid::MoveCurrentCell(int direction, int count) {
  if (CGridWnd::MoveCurrentCell(direction, count)) return TRUE;
  if (direction != kGridMoveLeft && direction != kGridMoveRight) return FALSE;
  int row = 0, col = 0;
  if (!GetCurrentCell(&row, &col)) return FALSE;
  const bool left = direction == kGridMoveLeft;
  // Reached only when the grid itself refused the move. Right at the end of row 2 of 5 goes down
  // to row 3 and then to its first column; the second step is skipped if the first fails, and
  // count plays no part.
  if (left ? row > 1 : row < QueryRowCount()) {
    return CGridWnd::MoveCurrentCell(left ? kGridMoveUp : kGridMoveDown) &&
           CGridWnd::MoveCurrentCell(left ? kGridMoveLastCol : kGridMoveFirstCol);
  }
  LeaveGrid(left);
  return FALSE;
}

void CBaseGrid::LeaveGrid(bool backwards) {
  // With lParam 0, wParam of WM_NEXTDLGCTL is a direction: nonzero moves to the previous control,
  // 0 to the next.
  if (owner_ && owner_->m_hWnd) owner_->SendMessage(WM_NEXTDLGCTL, backwards ? 1 : 0, 0);
}

BOOL CBaseGrid::CanActivateControl(int row, int col) {
  // The null pointers ask only whether there is a current cell; without one no cell control is
  // activated.
  return GetCurrentCell(nullptr, nullptr) && CGridWnd::CanActivateControl(row, col);
}

BOOL CBaseGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) {
  if (message == WM_KEYDOWN && key == VK_ESCAPE) {
    // The grid handles Escape first. Its answer is ignored, so the same key press also reaches the
    // dialog as IDCANCEL.
    CGridWnd::ProcessKeys(sender, message, key, repeat, flags);
    if (owner_) owner_->SendMessage(WM_COMMAND, WPARAM(IDCANCEL), LPARAM(m_hWnd));
    return TRUE;
  }
  if (message == WM_KEYDOWN && key == VK_F4) {
    auto* combo = dynamic_cast<CGridComboCell*>(GetCurrentCellControl());
    // F4 is left unhandled when the current cell has no combo box with a window, or when its list
    // is already down.
    if (!combo || !combo->GetWindowHandle() || combo->GetDroppedState()) return FALSE;
    if (!combo->IsActive()) combo->SetActive(TRUE);
    UpdateActiveWindow();
    combo->ShowDropDown(TRUE);
    return TRUE;
  }
  return CGridWnd::ProcessKeys(sender, message, key, repeat, flags);
}

LRESULT CBaseGrid::SetCurrentText(const char* text) {
  int row = 0, col = 0;
  if (!GetCurrentCell(&row, &col)) return 0;
  // A null text is stored as an empty value. This direct store does not pass through WM_CHAR or
  // the control's own editing, so the control and the cell are refreshed separately below.
  StoreValue(row, col, text ? text : "");
  if (CGridControl* control = GetCurrentCellControl()) control->Refresh();
  InvalidateCell(row, col);
  return 1;
}

LRESULT CBaseGrid::GetCurrentText(int size, char* buffer) {
  int row = 0, col = 0;
  if (!GetCurrentCell(&row, &col) || !buffer || size <= 0) return 0;
  const CString value = ComposeStyle(row, col).value;
  // Room is kept for the terminator: a value of 12 characters in a buffer of 10 copies 9 and
  // returns 9.
  const int length = std::min(value.GetLength(), size - 1);
  std::memcpy(buffer, value.c_str(), size_t(length));
  buffer[length] = '\0';
  return length;
}

LRESULT CBaseGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PWM_QUERY_CHANGE: {
      CWnd* parent = GetParent();
      return parent ? parent->SendMessage(message, wParam, lParam) : 0;
    }
    case PWM_QUERY_LOCKED: {
      int row = 0, col = 0;
      // Without a current cell the answer is 0, that is, not locked.
      return GetCurrentCell(&row, &col) && !IsCellEditable(row, col) ? 1 : 0;
    }
    case WM_SETTEXT:
      return SetCurrentText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
      return GetCurrentText(int(wParam), reinterpret_cast<char*>(lParam));
    case WM_LBUTTONDOWN: {
      // The grid handles the click first. The owner's message is posted, not sent, so the owner
      // sees it after this handler has returned.
      const LRESULT result = CGridWnd::WindowProc(message, wParam, lParam);
      int row = 0, col = 0;
      const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (owner_ && owner_->m_hWnd && HitTest(point, &row, &col) == kGridHitCell)
        owner_->PostMessage(PWM_BASEGRID_CLICKED, WPARAM(GetDlgCtrlID()), 0);
      return result;
    }
    default:
      return CGridWnd::WindowProc(message, wParam, lParam);
  }
}
