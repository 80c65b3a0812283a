/*
 * Keeps the shown month and an ascending list of selected dates, and serves the calendar window
 * that displays them. Month steps go through Navigate, which keeps the new month only if the
 * window's focus can be moved into it. SelectDate inserts a day in order and notifies the window;
 * the first selected date is the one StoreToControl writes to the combo's bound value.
 * LoadFromControl and ReloadFromCombo go the other way, from the bound value or the visible text
 * into the selection.
 */
#include "framework/gridwindows/datecontroldata.h"

#include <algorithm>

#include "framework/gridwindows/datecontrol.h"
#include "framework/gridwindows/dialogcombo.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/draw.h"

IMPLEMENT_DYNAMIC(CPDateControlData, CObject)

CPDateControlData::CPDateControlData(int cellWidth, int cellHeight, int weekColumnWidth, CPDateEx lowerLimit)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), weekColumnWidth_(weekColumnWidth),
      shownYear_(CPDate::Today().GetYear()), shownMonth_(CPDate::Today().GetMonth()), lowerLimit_(lowerLimit) {}

// The window holds a pointer to this object, so it is destroyed here while all members still
// exist. Left to the member destructors, it would go after selection_, which is declared later.
CPDateControlData::~CPDateControlData() {
  selection_.clear();
  window_.reset();
}

// Other months grey, Sundays and holidays red, selected days white on the dark blue fill.
COLORREF CPDateControlData::GetDayTextColor(const CPDate& day) {
  // The first match wins: a selected Sunday stays red, and a selected day of another month stays
  // grey.
  if (day.GetMonth() != shownMonth_) return 0x808080;
  if (day.GetWeekday() == 6 || day.IsHoliday()) return 0x0000FF;
  if (IsSelected(day)) return 0xFFFFFF;
  return 0;
}

CPDate CPDateControlData::GetFirstOfMonth() {
  CPDate first;
  first.Set(shownYear_, shownMonth_, 1);
  return first;
}

CPDate CPDateControlData::EnsureMonthShown(const CPDate& day) {
  // The year is compared before the month: with January 2024 shown, 15 December 2023 steps back,
  // although month 12 is greater than 1.
  if (day.GetYear() < shownYear_) PrevMonth();
  else if (day.GetYear() > shownYear_) NextMonth();
  else if (day.GetMonth() < shownMonth_) PrevMonth();
  else if (day.GetMonth() > shownMonth_) NextMonth();
  return day;
}

bool CPDateControlData::ClampFocusToMonth() {
  if (!window_) return false;
  CPDate focus = window_->GetFocusDate();
  if (!focus.IsValid()) return false;
  const CPDate first = GetFirstOfMonth();
  if (!first.IsValid()) return false;
  if (focus.GetMonth() < first.GetMonth() || focus.GetYear() < first.GetYear()) focus = first;
  // A focus in a later month goes to the last day of the shown one: 31 March with February 2023
  // shown becomes 28 February.
  if (focus.GetMonth() > first.GetMonth())
    focus.Set(first.GetYear(), first.GetMonth(), CPDate::GetDaysInMonth(first.GetYear(), first.GetMonth()));
  if (!focus.IsValid()) return false;
  window_->SetFocusDate(focus);
  return true;
}

// An invalid day leaves the selection as it is and only writes its first date to the combo again.
// Without multiple selection the list is emptied first, so toggle finds nothing to remove and a
// valid day is always appended.
void CPDateControlData::SelectDate(const CPDate& day, bool toggle) {
  if (!day.IsValid()) return StoreToControl();
  if (!multiSelect_) ClearSelection();
  for (auto at = selection_.begin(); at != selection_.end(); ++at) {
    if (toggle && *at == day) {
      selection_.erase(at);
      if (window_) window_->NotifyChanged();
      return;
    }
    if (day < *at) {
      selection_.insert(at, day);
      if (window_) window_->NotifyChanged();
      return;
    }
  }
  selection_.push_back(day);
  StoreToControl();
  if (window_) window_->NotifyChanged();
}

bool CPDateControlData::IsSelected(const CPDate& day) {
  // The ascending order lets the search end at the first later date.
  for (const CPDate& selected : selection_) {
    if (selected == day) return true;
    if (selected > day) return false;
  }
  return false;
}

CPDateEx CPDateControlData::GetFirstSelected(int& position) {
  if (selection_.empty()) {
    position = -1;
    CString text;
    if (combo_) combo_->GetText(text);
    CPDateEx none;
    if (!text.IsEmpty()) none.Clear();
    return none;
  }
  // The position is the index of the next date. With three dates it is 1 here, then
  // GetNextSelected makes it 2 and finally -1.
  position = selection_.size() == 1 ? -1 : 1;
  return CPDateEx(selection_.front());
}

CPDateEx CPDateControlData::GetNextSelected(int& position) {
  if (selection_.empty()) {
    position = -1;
    return CPDateEx();
  }
  if (position < 0 || size_t(position) >= selection_.size()) {
    position = -1;
    CPDateEx none;
    none.Clear();
    return none;
  }
  const CPDateEx date(selection_[size_t(position)]);
  position = size_t(position) + 1 == selection_.size() ? -1 : position + 1;
  return date;
}

void CPDateControlData::DrawDayText(const CRect& cell, CDC* dc, const char* text, const CPDate&) {
  CRect rect = cell;
  dc->DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CPDateControlData::Navigate(int year, int month) {
  const int oldYear = shownYear_, oldMonth = shownMonth_;
  shownYear_ = year;
  shownMonth_ = month;
  // The new month is stored before this call because the clamp reads it through GetFirstOfMonth.
  // The clamp fails without a window, so month steps then change nothing; ShowDate sets the month
  // directly and needs no window.
  if (!ClampFocusToMonth()) {
    shownYear_ = oldYear;
    shownMonth_ = oldMonth;
  }
  InvalidateWindow();
}

void CPDateControlData::NextMonth() {
  shownMonth_ == 12 ? Navigate(shownYear_ + 1, 1) : Navigate(shownYear_, shownMonth_ + 1);
}
void CPDateControlData::PrevMonth() {
  shownMonth_ == 1 ? Navigate(shownYear_ - 1, 12) : Navigate(shownYear_, shownMonth_ - 1);
}
void CPDateControlData::SetMonth(int month) {
  if (month >= 1 && month <= 12) Navigate(shownYear_, month);
}
void CPDateControlData::SetYear(int year) { Navigate(year, shownMonth_); }

void CPDateControlData::InvalidateWindow() {
  if (window_ && window_->m_hWnd) window_->Invalidate(TRUE);
}

CPDate CPDateControlData::GetDefaultDate() { return defaultDate_.IsValid() ? defaultDate_ : CPDate::Today(); }

void CPDateControlData::GetControlRect(CRect* rect) {
  if (!rect) return;
  *rect = CRect();
  if (window_ && window_->m_hWnd) window_->GetClientRect(rect);
}

void CPDateControlData::SetFocusOnClick(bool on) {
  if (window_) window_->SetFocusOnClick(on);
}

void CPDateControlData::ShowDate(const CPDate& day) {
  if (!day.IsValid()) return;
  shownYear_ = day.GetYear();
  shownMonth_ = day.GetMonth();
  if (window_) window_->SetFocusDate(day);
}

bool CPDateControlData::HandleKeyDown(UINT key, UINT repeat, UINT flags) {
  return window_ && window_->HandleKeyDown(key, repeat, flags);
}

bool CPDateControlData::HandleChar(UINT ch, UINT repeat, UINT flags) {
  return window_ && window_->HandleChar(ch, repeat, flags);
}

bool CPDateControlData::IsAtOrBeforeLimit(const CPDate& date) const {
  // A null limit means no limit. The limit day itself is caught as well, so dates pass from the
  // day after it.
  return !lowerLimit_.IsNull() && date.IsValid() && date <= lowerLimit_;
}

void CPDateControlData::LoadFromControl() {
  if (!combo_) return;
  CPDate date;
  date.Parse(combo_->GetConnectorText(0));
  if (IsAtOrBeforeLimit(date)) date.Clear();
  if (!multiSelect_) ClearSelection();
  if (date.IsValid()) SelectDate(date, false);
}

void CPDateControlData::StoreToControl() {
  if (!combo_) return;
  int position = -1;
  // The bound value takes one date, the first. An empty selection, or a date caught by the limit,
  // writes an empty text.
  CPDate date = GetFirstSelected(position);
  if (IsAtOrBeforeLimit(date)) date.Clear();
  combo_->SetConnectorText(date.IsValid() ? date.GetText(2, '-') : CString());
}

void CPDateControlData::ReloadFromCombo() {
  if (!combo_) return;
  CString text;
  combo_->GetText(text);
  CPDate date;
  date.Parse(text);
  if (!multiSelect_) ClearSelection();
  if (date.IsValid()) SelectDate(date, false);
  combo_->RefreshDate();
}

void CPDateControlData::GetSelectedDate(CPDate& date, int& state) {
  state = -1;
  if (selection_.empty()) {
    date = CPDate();
    return;
  }
  date = selection_.front();
  state = selection_.size() == 1 ? -1 : 1;
}

void CPDateControlData::CreateControl(CWnd* parent, int controlId) {
  // Set before Create, so that GetWindow already answers the window while it is being created.
  window_ = std::make_unique<CPDateControl>();
  window_->Create(parent, controlId, this);
}

void CPDateControlData::DestroyControl() { window_.reset(); }
