#pragma once
// CPDateControlData: what a calendar shows and decides. The shown month, the selected dates, the cell sizes and
// colours, the drawing of the day numbers, the default date, a lower limit and the link to the date combo whose
// value the selection mirrors. It owns the calendar window (CPDateControl) while one is open; the window keeps
// only view state and asks the data for everything else.

#include <memory>
#include <vector>

#include "framework/values/date.h"
#include "platform/appfw/geometry.h"
#include "platform/appfw/object.h"
#include "platform/gdi/gdidefs.h"

class CDC;
class CPDateControl;
class CPDialogCombo;
class CWnd;

class CPDateControlData : public CObject {
  DECLARE_DYNAMIC(CPDateControlData)
 public:
  CPDateControlData(int cellWidth, int cellHeight, int weekColumnWidth, CPDateEx lowerLimit);
  ~CPDateControlData() override;

  virtual COLORREF GetBackColor() { return backColor_; }
  virtual COLORREF GetDayBackColor(const CPDate&) { return 0xFFFFFF; }
  virtual COLORREF GetDayTextColor(const CPDate& day);
  virtual COLORREF GetLabelColor() { return labelColor_; }
  virtual int GetCellWidth() { return cellWidth_; }
  virtual int GetCellHeight() { return cellHeight_; }
  virtual int GetWeekColumnWidth() { return weekColumnWidth_; }
  virtual int GetHeaderHeight() { return 30; }
  virtual int GetFontSize() { return fontSize_; }
  virtual CPDate GetFirstOfMonth();
  // Moves the shown month at most one step towards the day; answers the day.
  virtual CPDate EnsureMonthShown(const CPDate& day);
  virtual bool ClampFocusToMonth();
  virtual void SelectDate(const CPDate& day, bool toggle);
  virtual bool IsSelected(const CPDate& day);
  virtual void ClearSelection() { selection_.clear(); }
  virtual bool IsSelectionEmpty() { return selection_.empty(); }
  // Position -1 when no further date follows.
  virtual CPDateEx GetFirstSelected(int& position);
  virtual CPDateEx GetNextSelected(int& position);
  virtual void DrawDayText(const CRect& cell, CDC* dc, const char* text, const CPDate& day);
  virtual void NextMonth();
  virtual void PrevMonth();
  virtual void SetMonth(int month);
  virtual void SetYear(int year);
  virtual CPDate GetDefaultDate();
  virtual void SetDefaultDate(const CPDate& date) { defaultDate_ = date; }
  virtual void GetControlRect(CRect* rect);
  virtual void SetFocusOnClick(bool on);
  virtual bool IsMultiSelect() { return multiSelect_; }
  virtual void SetMultiSelect(bool on) { multiSelect_ = on; }
  virtual void SetAlwaysShowFocus(bool on) { alwaysShowFocus_ = on; }
  virtual bool GetAlwaysShowFocus() { return alwaysShowFocus_; }
  // Shows the day's month and puts the open window's focus on it; nothing for an invalid day.
  virtual void ShowDate(const CPDate& day);
  virtual bool HandleKeyDown(UINT key, UINT repeat, UINT flags);
  virtual bool HandleChar(UINT ch, UINT repeat, UINT flags);
  // The selection from the combo's bound value, and back.
  virtual void LoadFromControl();
  virtual void StoreToControl();

  // Opens the calendar window in place of the parent's control of that id; closes it.
  void CreateControl(CWnd* parent, int controlId);
  void DestroyControl();
  CPDateControl* GetWindow() const { return window_.get(); }

  void SetCombo(CPDialogCombo* combo) { combo_ = combo; }
  CPDialogCombo* GetCombo() const { return combo_; }
  // The combo's text read as a date: the selection follows it and the combo shows the date again.
  void ReloadFromCombo();
  // The first selected date and -1 (one date or none) or 1 (several).
  void GetSelectedDate(CPDate& date, int& state);
  int GetShownYear() const { return shownYear_; }
  int GetShownMonth() const { return shownMonth_; }

 private:
  bool IsAtOrBeforeLimit(const CPDate& date) const;
  void Navigate(int year, int month);
  void InvalidateWindow();

  CPDialogCombo* combo_ = nullptr;
  int cellWidth_;
  int cellHeight_;
  int weekColumnWidth_;
  COLORREF backColor_ = 0xFFFFFF;
  COLORREF labelColor_ = 0x800000;
  int shownYear_;
  int shownMonth_;
  int fontSize_ = 6;
  bool multiSelect_ = true;
  bool alwaysShowFocus_ = false;
  CPDate defaultDate_;
  CPDateEx lowerLimit_;
  std::unique_ptr<CPDateControl> window_;
  std::vector<CPDate> selection_;  // ascending
};
