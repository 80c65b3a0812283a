#include "framework/gridwindows/datecombo.h"

#include "framework/gridwindows/datecontroldata.h"
#include "framework/values/boundvalue.h"

namespace {

// The calendar's cells as the grids' date cells draw them.
constexpr int kDateComboCellWidth = 25, kDateComboCellHeight = 15, kDateComboWeekWidth = 20;

}  // namespace

CPDateCombo::CPDateCombo()
    : calendar_(std::make_unique<CPDateControlData>(kDateComboCellWidth, kDateComboCellHeight, kDateComboWeekWidth,
                                                    CPDateEx())) {
  // A bound value holds one date: a pick replaces it.
  calendar_->SetMultiSelect(false);
}

CPDateCombo::~CPDateCombo() {
  // The windows go before the calendar data they point at.
  if (GetEdit() && GetEdit()->m_hWnd) GetEdit()->DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

bool CPDateCombo::Bind(CWnd* owner, int id, CDDate& value, const CPDate& calendarDefault) {
  if (IsCreated()) return false;
  calendar_->SetDefaultDate(calendarDefault);
  Create(owner, id, calendar_.get());
  if (!IsCreated()) return false;
  value.Attach(this);
  return true;
}
