// The calendar window: geometry, painting, mouse, timer and keys.

#include "framework/gridwindows/datecontrol.h"

#include <algorithm>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridwindows/datecontroldata.h"
#include "framework/gridwindows/kalenderdialog.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/windowdcs.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/ui/rect.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"

namespace {

bool controlDestroyed = false;

constexpr int kButtonWidth = 21;
constexpr int kButtonHeight = 16;
constexpr int kFirstRepeat = 700;
constexpr int kRepeatStep = 350;
constexpr int kFastestRepeat = 50;
constexpr COLORREF kTitleBand = 0x800000;
constexpr COLORREF kSundayText = 0x0000FF;
constexpr COLORREF kSelectedFill = 0x800000;
constexpr COLORREF kTodayRing = 0x0000FF;

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A font of the calendar: "MS Sans Serif" of the size in points, bold or normal.
void MakeFont(CFont& font, CDC& dc, int points, bool bold) {
  font.DeleteObject();
  font.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, bold ? 700 : 400, 0, 0, 0, 0, 0, 0, 0,
                  0x22, "MS Sans Serif");
}

}  // namespace

CPDateControl::CPDateControl() { controlDestroyed = false; }

CPDateControl::~CPDateControl() {
  controlDestroyed = true;
  if (m_hWnd) DestroyWindow();
}

void CPDateControl::RegisterWindowClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kDateControlClass, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kDateControlClass;
  RegisterClass(&wc);
}

void CPDateControl::UnregisterWindowClass() { UnregisterClass(kDateControlClass, nullptr); }

bool CPDateControl::Create(CWnd* parent, int controlId, CPDateControlData* data) {
  if (!parent || !SubclassDlgItem(UINT(controlId), parent)) return false;
  font_ = std::make_unique<CFont>();
  CClientDC dc(this);
  MakeFont(*font_, dc, 8, false);
  SendMessage(WM_SETFONT, WPARAM(font_->m_hObject), TRUE);
  controlId_ = controlId;
  parent_ = parent;
  data_ = data;
  focusCell_ = DateToCell(data->GetFirstOfMonth());
  const CRect placed = GetChildRectInParent(m_hWnd);
  const int border = (GetExStyle() & WS_EX_CLIENTEDGE) ? 5 : 3;
  const int width = data->GetWeekColumnWidth() + border + 7 * data->GetCellWidth();
  const int height = data->GetHeaderHeight() + 7 * data->GetCellHeight() + 5;
  SetWindowPos(nullptr, placed.left, placed.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  return true;
}

// --- geometry ---

CPDate CPDateControl::GetFirstShownDate() {
  CPDate day = data_->GetFirstOfMonth();
  while (day.IsValid() && WeekdayToColumn(day.GetWeekday()) != 0) day = day - 1;
  return day;
}

// The Sunday of the week that holds the month's last day.
CPDate CPDateControl::GetLastShownDate() {
  const CPDate first = data_->GetFirstOfMonth();
  if (!first.IsValid()) return first;
  CPDate last;
  last.Set(first.GetYear(), first.GetMonth(), CPDate::GetDaysInMonth(first.GetYear(), first.GetMonth()));
  const int week = last.GetWeekNumber();
  for (CPDate day = GetFirstShownDate() + 1; day.IsValid(); day = day + 1)
    if (day.GetWeekNumber() == week && (day + 1).GetWeekNumber() != week) return day;
  return CPDate();
}

int CPDateControl::DateToCell(const CPDate& day) {
  const CPDate first = GetFirstShownDate();
  const CPDate last = GetLastShownDate();
  if (!day.IsValid() || !first.IsValid() || day < first || day > last) return 0;
  return day - first;
}

CRect CPDateControl::GetCellRect(int cell) {
  const int left = data_->GetWeekColumnWidth() + data_->GetCellWidth() * (cell % 7);
  const int top = data_->GetHeaderHeight() + data_->GetCellHeight() * (cell / 7 + 1);
  return {left, top, left + data_->GetCellWidth(), top + data_->GetCellHeight()};
}

CRect CPDateControl::GetWeekRect(int row) {
  const int top = data_->GetHeaderHeight() + data_->GetCellHeight() * (row + 1);
  return {0, top, data_->GetWeekColumnWidth() - 3, top + data_->GetCellHeight()};
}

CRect CPDateControl::GetPrevButtonRect() {
  const int top = (data_->GetHeaderHeight() - kButtonHeight) / 2;
  return {4, top, 4 + kButtonWidth, top + kButtonHeight};
}

CRect CPDateControl::GetNextButtonRect() {
  const int right = data_->GetWeekColumnWidth() + 7 * data_->GetCellWidth() - 3;
  const int top = (data_->GetHeaderHeight() - kButtonHeight) / 2;
  return {right - kButtonWidth, top, right, top + kButtonHeight};
}

// From the first day's week until the last day's, counting over a year's end (52 or 53, then 1).
std::vector<int> CPDateControl::GetShownWeekNumbers() {
  std::vector<int> weeks;
  const CPDate first = data_->GetFirstOfMonth();
  if (!first.IsValid()) return weeks;
  CPDate last;
  last.Set(first.GetYear(), first.GetMonth(), CPDate::GetDaysInMonth(first.GetYear(), first.GetMonth()));
  int week = first.GetWeekNumber();
  const int lastWeek = last.GetWeekNumber();
  while (week <= lastWeek || (week > 40 && lastWeek < 10)) {
    weeks.push_back(week);
    if ((week == 52 || week == 53) && lastWeek < 10) week = 0;
    ++week;
  }
  return weeks;
}

CPDate CPDateControl::GetFocusDate() {
  const CPDate first = GetFirstShownDate();
  const CPDate last = GetLastShownDate();
  if (!first.IsValid()) return first;
  if (!last.IsValid()) return last;
  if (focusCell_ == -1000) return last;
  if (focusCell_ < 0) {
    const CPDate before = first + focusCell_;
    focusCell_ = -1000;
    return before;
  }
  CPDate day = first;
  for (int step = 0; step < focusCell_; ++step) {
    const CPDate next = day + 1;
    if (!next.IsValid() || next > last + 7) break;
    day = next;
  }
  return day;
}

// --- notifications and picking ---

void CPDateControl::NotifyChanged() {
  if (!parent_) return;
  const WPARAM wParam = MakeCtrlWParam(0x300, controlId_);
  parent_->SendMessage(PWM_CHANGED, wParam, LPARAM(m_hWnd));
  if (controlDestroyed) return;
  parent_->SendMessage(PWM_COMMITTED, wParam, LPARAM(m_hWnd));
}

void CPDateControl::SnapshotSelection() {
  snapshot_.clear();
  const CPDate last = GetLastShownDate();
  for (CPDate day = GetFirstShownDate(); day.IsValid() && day <= last; day = day + 1)
    snapshot_.push_back(data_->IsSelected(day));
}

void CPDateControl::InvalidateChangedDays() {
  int cell = 0;
  const CPDate last = GetLastShownDate();
  for (CPDate day = GetFirstShownDate(); day.IsValid() && day <= last; day = day + 1, ++cell) {
    if (size_t(cell) >= snapshot_.size() || snapshot_[size_t(cell)] != data_->IsSelected(day)) {
      const CRect rect = GetCellRect(cell);
      InvalidateRect(&rect, TRUE);
    }
  }
}

void CPDateControl::SelectRange(const CPDate& a, const CPDate& b) {
  const CPDate from = a < b ? a : b;
  const CPDate to = a < b ? b : a;
  data_->ClearSelection();
  for (CPDate day = from; day.IsValid() && day <= to; day = day + 1) data_->SelectDate(day, false);
}

// True when the control may be gone.
bool CPDateControl::PickDate(const CPDate& day, bool ctrl, bool shift) {
  SnapshotSelection();
  const bool multi = data_->IsMultiSelect();
  if (!(multi && ctrl)) data_->ClearSelection();
  focusCell_ = DateToCell(day);
  if (shift && multi) {
    if (anchor_.IsValid()) SelectRange(anchor_, day);
    else data_->SelectDate(day, false);
    if (controlDestroyed) return true;
  } else if (ctrl && multi) {
    data_->SelectDate(day, true);
    if (data_->IsSelectionEmpty()) anchor_ = CPDate();
  } else {
    data_->SelectDate(day, false);
    if (controlDestroyed) return true;
    anchor_ = day;
  }
  InvalidateChangedDays();
  return ClosesDropDown();
}

bool CPDateControl::ClosesDropDown() {
  auto* dropDown = dynamic_cast<CPKalenderDialog*>(parent_);
  if (!dropDown) return false;
  dropDown->SetActive(false);
  dropDown->Close(true, false);
  return true;
}

void CPDateControl::RefreshFocus(int previousCell) {
  CPDate day = data_->EnsureMonthShown(GetFocusDate());
  focusCell_ = DateToCell(day);
  if (focusCell_ == previousCell) return;
  const CRect before = GetCellRect(std::max(previousCell, 0));
  const CRect after = GetCellRect(focusCell_);
  InvalidateRect(&before, TRUE);
  InvalidateRect(&after, TRUE);
}

bool CPDateControl::ProcessKey(UINT key) {
  const int previous = focusCell_;
  switch (key) {
    case VK_TAB:
      if (parent_) parent_->PostMessage(WM_NEXTDLGCTL, IsDown(VK_SHIFT) ? 1 : 0, 0);
      RefreshFocus(previous);
      return false;
    case VK_RETURN:
    case VK_SPACE:
      if (PickDate(GetFocusDate(), IsDown(VK_CONTROL), IsDown(VK_SHIFT))) return true;
      RefreshFocus(previous);
      return true;
    case VK_ESCAPE:
      if (parent_) {
        parent_->SendMessage(WM_COMMAND, IDCANCEL, LPARAM(m_hWnd));
        return true;
      }
      RefreshFocus(previous);
      return true;
    case VK_PRIOR:
      data_->PrevMonth();
      break;
    case VK_NEXT:
      data_->NextMonth();
      break;
    case VK_LEFT:
      --focusCell_;
      break;
    case VK_RIGHT:
      ++focusCell_;
      break;
    case VK_UP:
      focusCell_ -= 7;
      break;
    case VK_DOWN:
      focusCell_ += 7;
      break;
    default:
      ClosesDropDown();
      return false;
  }
  RefreshFocus(previous);
  return true;
}

// --- mouse and timer ---

void CPDateControl::PressButton(bool next) {
  (next ? nextPressed_ : prevPressed_) = true;
  const CRect rect = next ? GetNextButtonRect() : GetPrevButtonRect();
  InvalidateRect(&rect, TRUE);
  repeatInterval_ = kFirstRepeat;
  SetTimer(kMonthRepeatTimer, UINT(repeatInterval_), nullptr);
  // Held with the mouse captured, so that a release outside the control still ends the repeat.
  ::SetCapture(m_hWnd);
}

void CPDateControl::ReleaseButtons() {
  if (prevPressed_ || nextPressed_) {
    const CRect prev = GetPrevButtonRect(), next = GetNextButtonRect();
    InvalidateRect(&prev, TRUE);
    InvalidateRect(&next, TRUE);
  }
  prevPressed_ = nextPressed_ = false;
  dragCell_ = -1;
  ::KillTimer(m_hWnd, kMonthRepeatTimer);
}

void CPDateControl::OnLButtonDown(UINT flags, CPoint point) {
  if (focusOnClick_) SetFocus();
  const int previous = focusCell_;
  if (GetPrevButtonRect().PtInRect(point)) {
    data_->PrevMonth();
    PressButton(false);
  } else if (GetNextButtonRect().PtInRect(point)) {
    data_->NextMonth();
    PressButton(true);
  } else if (GetMonthTitleRect().PtInRect(point)) {
    ChooseFromTitleMenu(false, point);
  } else if (GetYearTitleRect().PtInRect(point)) {
    ChooseFromTitleMenu(true, point);
  } else {
    const CPDate last = GetLastShownDate();
    int cell = 0;
    for (CPDate day = GetFirstShownDate(); day.IsValid() && day <= last; day = day + 1, ++cell) {
      if (!GetCellRect(cell).PtInRect(point)) continue;
      if (PickDate(day, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0)) return;
      break;
    }
  }
  RefreshFocus(previous);
}

bool CPDateControl::MeasureTitle(CRect& text, int& monthWidth, int& yearWidth) {
  const CPDate first = data_ ? data_->GetFirstOfMonth() : CPDate();
  if (!m_hWnd || !first.IsValid()) return false;
  CClientDC dc(this);
  CFont font;
  MakeFont(font, dc, data_->GetFontSize() + 2, true);
  CFont* old = dc.SelectObject(&font);
  const CString month = CPDate::GetMonthName(first.GetMonth(), true, false);
  CString year, title;
  year.Format("%d", first.GetYear());
  title.Format("%s %d", LPCSTR(month), first.GetYear());
  const UINT measure = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  CRect whole, part;
  dc.DrawText(title, -1, &whole, measure);
  dc.DrawText(month, -1, &part, measure);
  monthWidth = part.Width();
  part.SetRectEmpty();
  dc.DrawText(year, -1, &part, measure);
  yearWidth = part.Width();
  dc.SelectObject(old);
  const int bandWidth = data_->GetWeekColumnWidth() + 7 * data_->GetCellWidth() + 5;
  const int left = bandWidth / 2 - whole.Width() / 2, top = data_->GetHeaderHeight() / 2 - whole.Height() / 2;
  text.SetRect(left, top, left + whole.Width(), top + whole.Height());
  return true;
}

CRect CPDateControl::GetMonthTitleRect() {
  CRect text;
  int monthWidth = 0, yearWidth = 0;
  if (!MeasureTitle(text, monthWidth, yearWidth)) return CRect();
  text.right = text.left + monthWidth;
  return text;
}

CRect CPDateControl::GetYearTitleRect() {
  CRect text;
  int monthWidth = 0, yearWidth = 0;
  if (!MeasureTitle(text, monthWidth, yearWidth)) return CRect();
  text.left = text.right - yearWidth;
  return text;
}

void CPDateControl::ChooseFromTitleMenu(bool years, CPoint point) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, point.x, point.y);
  if (!menu) return;
  const int shownYear = data_->GetFirstOfMonth().GetYear();
  const int first = years ? shownYear - 10 : 1, count = years ? 21 : 12;
  for (int i = 0; i < count; ++i) {
    CString text;
    if (years) text.Format("%d", first + i);
    else text = CPDate::GetMonthName(i + 1, true, false);
    menu->AddItem(text, UINT(first + i), true, this);
  }
  POINT at = point;
  ClientToScreen(&at);
  // The menu answers its own slot ids, counted from the first in the order the items were added.
  const UINT chosen = UINT(TrackPopupMenu(menu->GetMenuHandle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                          m_hWnd, nullptr));
  if (chosen < kRButtonMenuFirstId || chosen >= kRButtonMenuFirstId + UINT(count)) return;
  const int value = first + int(chosen - kRButtonMenuFirstId);
  if (years) data_->SetYear(value);
  else data_->SetMonth(value);
}

void CPDateControl::OnMouseMove(UINT flags, CPoint point) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!(flags & MK_LBUTTON)) return;
  for (bool next : {false, true}) {
    bool& pressed = next ? nextPressed_ : prevPressed_;
    const bool inside = (next ? GetNextButtonRect() : GetPrevButtonRect()).PtInRect(point);
    if (inside && !pressed) return PressButton(next);
    if (!inside && pressed) {
      pressed = false;
      const CRect rect = next ? GetNextButtonRect() : GetPrevButtonRect();
      InvalidateRect(&rect, TRUE);
      ::KillTimer(m_hWnd, kMonthRepeatTimer);
      return;
    }
  }
  if (!data_->IsMultiSelect() || !anchor_.IsValid()) return;
  const CPDate last = GetLastShownDate();
  int cell = 0;
  for (CPDate day = GetFirstShownDate(); day.IsValid() && day <= last; day = day + 1, ++cell) {
    if (!GetCellRect(cell).PtInRect(point) || cell == dragCell_) continue;
    SnapshotSelection();
    dragCell_ = cell;
    SelectRange(day, anchor_);
    if (controlDestroyed) return;
    InvalidateChangedDays();
    return;
  }
}

void CPDateControl::OnTimer() {
  if (prevPressed_) data_->PrevMonth();
  if (nextPressed_) data_->NextMonth();
  if (repeatInterval_ <= kFastestRepeat) return;
  repeatInterval_ = std::max(repeatInterval_ - kRepeatStep, kFastestRepeat);
  SetTimer(kMonthRepeatTimer, UINT(repeatInterval_), nullptr);
}

// --- painting ---

void CPDateControl::DrawArrowButton(CDC& dc, const CRect& rect, bool next, bool pressed) {
  CRect face = rect;
  if (pressed) {
    dc.FillSolidRect(&face, GetSysColor(COLOR_BTNSHADOW));
    face.DeflateRect(1, 1);
  } else {
    dc.Draw3dRect(&face, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    face.DeflateRect(1, 1);
    dc.Draw3dRect(&face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    face.DeflateRect(1, 1);
  }
  dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
  // A triangle pointing to the previous or the next month.
  const CPoint centre = face.CenterPoint();
  for (int column = 0; column < 4; ++column) {
    const int x = next ? centre.x - 2 + column : centre.x + 1 - column;
    dc.FillSolidRect(x, centre.y - 3 + column, 1, 7 - 2 * column, 0);
  }
}

void CPDateControl::PaintWeeks(CDC& dc) {
  const std::vector<int> weeks = GetShownWeekNumbers();
  for (size_t row = 0; row < weeks.size(); ++row) {
    CString text;
    text.Format("%d", weeks[row]);
    CRect rect = GetWeekRect(int(row));
    dc.DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CPDateControl::PaintDays(CDC& dc, const CPDate& last) {
  const bool showFocus = ::GetFocus() == m_hWnd || data_->GetAlwaysShowFocus();
  const CPDate today = CPDate::Today();
  int cell = 0;
  for (CPDate day = GetFirstShownDate(); day.IsValid() && day <= last; day = day + 1, ++cell) {
    CRect rect = GetCellRect(cell);
    dc.FillSolidRect(&rect, data_->GetDayBackColor(day));
    if (cell == focusCell_ && showFocus) dc.Draw3dRect(&rect, 0, 0);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    if (data_->IsSelected(day)) dc.FillSolidRect(&inner, kSelectedFill);
    if (day == today) {
      CPen ring(PS_SOLID, 1, kTodayRing);
      CPen* oldPen = dc.SelectObject(&ring);
      const HGDIOBJ oldBrush = dc.SelectObject(GetStockObject(NULL_BRUSH));
      dc.Ellipse(&inner);
      dc.SelectObject(oldBrush);
      dc.SelectObject(oldPen);
    }
    dc.SetTextColor(data_->GetDayTextColor(day));
    CString text;
    text.Format("%d", day.GetDay());
    data_->DrawDayText(rect, &dc, text, day);
  }
}

void CPDateControl::Paint() {
  CPaintDC dc(this);
  const CPDate first = data_->GetFirstOfMonth();
  const CPDate last = GetLastShownDate();
  dc.SetBkMode(TRANSPARENT);
  CFont font;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, data_->GetBackColor());
  const int bandWidth = data_->GetWeekColumnWidth() + 7 * data_->GetCellWidth() + 5;
  CRect band(0, 0, bandWidth, data_->GetHeaderHeight());
  dc.FillSolidRect(&band, kTitleBand);
  MakeFont(font, dc, data_->GetFontSize() + 2, true);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetTextColor(0xFFFFFF);
  CString title;
  if (first.IsValid()) title.Format("%s %d", LPCSTR(CPDate::GetMonthName(first.GetMonth(), true, false)), first.GetYear());
  dc.DrawText(title, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  DrawArrowButton(dc, GetPrevButtonRect(), false, prevPressed_);
  DrawArrowButton(dc, GetNextButtonRect(), true, nextPressed_);
  MakeFont(font, dc, data_->GetFontSize(), false);
  dc.SelectObject(&font);
  const int cellHeight = data_->GetCellHeight();
  const int top = data_->GetHeaderHeight();
  for (int column = 0; column < 7; ++column) {
    const int weekday = ColumnToWeekday(column);
    dc.SetTextColor(weekday == 6 ? kSundayText : data_->GetLabelColor());
    const int left = data_->GetWeekColumnWidth() + column * data_->GetCellWidth();
    CRect rect(left, top, left + data_->GetCellWidth(), top + cellHeight - 3);
    dc.DrawText(CPDate::GetWeekdayName(weekday, true, true), -1, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.FillSolidRect(data_->GetWeekColumnWidth() + 4, top + cellHeight - 2, 7 * data_->GetCellWidth() - 4, 1, 0);
  dc.SetTextColor(data_->GetLabelColor());
  PaintWeeks(dc);
  const int rows = int(GetShownWeekNumbers().size());
  dc.FillSolidRect(data_->GetWeekColumnWidth() - 2, top + cellHeight + 4, 1, rows * cellHeight - 8, 0);
  if (GetFirstShownDate().IsValid() && last.IsValid()) PaintDays(dc, last);
  dc.SelectObject(oldFont);
}

LRESULT CPDateControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND: {
      CRect client;
      GetClientRect(&client);
      CDC::FromHandle(HDC(wParam))->FillSolidRect(&client, data_ ? data_->GetBackColor() : 0xFFFFFF);
      return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(UINT(wParam), point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(UINT(wParam), point);
      return 0;
    case WM_TIMER:
      if (wParam == kMonthRepeatTimer) OnTimer();
      return 0;
    case WM_LBUTTONUP:
      ReleaseButtons();
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != m_hWnd) ReleaseButtons();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      if (message == WM_KILLFOCUS) ReleaseButtons();
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      const CRect rect = GetCellRect(std::max(focusCell_, 0));
      InvalidateRect(&rect, TRUE);
      if (message == WM_KILLFOCUS && dynamic_cast<CPKalenderDialog*>(parent_)) parent_->SendMessage(WM_KILLFOCUS);
      return result;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      ProcessKey(UINT(wParam));
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
