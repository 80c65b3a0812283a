#pragma once
// CPDateControl: the calendar window. A month sheet with a title band, arrow buttons for the previous and next
// month, a row of weekday names, a column of week numbers and one cell per day. It keeps only view state (the
// focus cell, the anchor of a range, the button and drag state); the month, the selection, the sizes and the
// colours belong to its CPDateControlData, which owns the window. Inside a calendar drop-down, picking a date
// closes the drop-down.

#include <memory>
#include <vector>

#include "framework/values/date.h"
#include "platform/appfw/wnd.h"

class CDC;
class CFont;
class CPDateControlData;

constexpr const char* kDateControlClass = "QORVI_PDATECONTROL";
constexpr UINT_PTR kMonthRepeatTimer = 1;

class CPDateControl : public CWnd {
 public:
  CPDateControl();
  ~CPDateControl() override;

  static void RegisterWindowClass();
  static void UnregisterWindowClass();

  virtual int ColumnToWeekday(int column) { return column; }
  virtual int WeekdayToColumn(int weekday) { return weekday; }

  // Takes over the parent's control of that id and sizes itself for the data's month sheet.
  bool Create(CWnd* parent, int controlId, CPDateControlData* data);
  void SetFocusDate(const CPDate& day) { focusCell_ = DateToCell(day); }
  CPDate GetFocusDate();
  void SetFocusOnClick(bool on) { focusOnClick_ = on; }
  bool HandleKeyDown(UINT key, UINT, UINT) { return ProcessKey(key); }
  bool HandleChar(UINT, UINT, UINT) { return true; }
  // Tells the parent of a selection change: 0x920, then 0x929 unless the control went meanwhile.
  void NotifyChanged();

  CPDate GetFirstShownDate();
  CPDate GetLastShownDate();
  // Rectangles in client coordinates.
  CRect GetCellRect(int cell);
  CRect GetWeekRect(int row);
  CRect GetPrevButtonRect();
  CRect GetNextButtonRect();
  // Where the title shows the month name and the year; a click there opens a menu to choose another. Empty
  // without a window or a valid month.
  CRect GetMonthTitleRect();
  CRect GetYearTitleRect();
  // The week numbers the week column shows for the data's month, top to bottom.
  std::vector<int> GetShownWeekNumbers();
  bool IsPrevPressed() const { return prevPressed_; }
  bool IsNextPressed() const { return nextPressed_; }
  int GetRepeatInterval() const { return repeatInterval_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int DateToCell(const CPDate& day);
  bool PickDate(const CPDate& day, bool ctrl, bool shift);
  void SelectRange(const CPDate& a, const CPDate& b);
  void SnapshotSelection();
  void InvalidateChangedDays();
  void RefreshFocus(int previousCell);
  bool ProcessKey(UINT key);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer();
  void ReleaseButtons();
  void PressButton(bool next);
  void Paint();
  void PaintDays(CDC& dc, const CPDate& last);
  void PaintWeeks(CDC& dc);
  void DrawArrowButton(CDC& dc, const CRect& rect, bool next, bool pressed);
  bool ClosesDropDown();
  // The whole title text's rectangle centred in the title band, and the widths of its month name and year.
  bool MeasureTitle(CRect& text, int& monthWidth, int& yearWidth);
  // The menu of the twelve month names, or of the 21 years around the shown one, at point; the choice is shown.
  void ChooseFromTitleMenu(bool years, CPoint point);

  CWnd* parent_ = nullptr;
  int controlId_ = 0;
  std::unique_ptr<CFont> font_;
  CPDateControlData* data_ = nullptr;
  int focusCell_ = 0;
  bool focusOnClick_ = true;
  CPDate anchor_;
  std::vector<bool> snapshot_;
  bool nextPressed_ = false;
  bool prevPressed_ = false;
  int dragCell_ = -1;
  int repeatInterval_ = 700;
};
