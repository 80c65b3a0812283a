#pragma once
// CBaseGrid3: a self-describing grid of the second family. Every property of a cell and of the grid is asked from
// its own virtual operations (data coordinates: kit row and column minus one), so a derived grid describes its
// table by overriding them. It creates and registers its cell controls (text, editable combo, list combo and check
// box) and tells the owner dialog of every edit with the framework's private messages.

#include "framework/gridwindows/basegrid2.h"

class CPGridCombo2;
class CGridControl;
class CGridEditCell;

// Ids of the family's cell controls.
constexpr int kGrid2EditCtrl = 59777;
constexpr int kGrid2ComboCtrl = 59778;
constexpr int kGrid2ComboListCtrl = 59779;
constexpr int kGrid2CheckBoxCtrl = 64168;

class CBaseGrid3 : public CBaseGrid2 {
 public:
  CBaseGrid3() = default;
  ~CBaseGrid3() override = default;

  // Takes over the dialog's placeholder, creates the cell controls and applies the settings.
  bool Attach(CWnd* dialog, int controlId);

  virtual void LayoutColumns();
  virtual int GetRowCount() = 0;
  virtual int GetColCount() = 0;
  virtual CString GetCellText(int row, int col) = 0;
  virtual void StoreCellText(int row, int col, const char* text) = 0;
  virtual CString GetColumnTitle(int /*col*/) { return CString(); }
  virtual bool ShowColumnHeaders() { return false; }
  virtual bool ShowRowHeaders() { return false; }
  virtual int GetHorizontalAlignment(int row, int col) { return GetCellType(row, col) == 1 ? 0 : 2; }
  virtual int GetVerticalAlignment(int, int) { return 0; }
  virtual bool IsCellReadOnly(int, int) { return false; }
  virtual int GetCellType(int, int) { return 1; }
  virtual bool IsCellBold(int, int) { return false; }
  virtual bool BoldHeaders() { return false; }
  virtual bool IsCellItalic(int, int) { return false; }
  virtual int GetColumnTitleAlignment(int) { return 0; }
  virtual bool HasNewRow() { return false; }
  virtual int GetCellControl(int, int) { return kGrid2EditCtrl; }
  virtual bool DisableReadOnlyCells() { return false; }
  virtual bool ShowVerticalLines() { return true; }
  virtual bool ShowHorizontalLines() { return true; }
  virtual COLORREF GetReadOnlyCellColor(int, int) { return 0xC0C0C0; }
  virtual COLORREF GetCellColor(int, int) { return 0xFFFFFF; }
  virtual COLORREF GetGridLineColor() { return 0xC0C0C0; }
  virtual COLORREF GetCellTextColor(int, int) { return 0; }
  virtual bool KeepVerticalScrollBar() { return true; }
  virtual bool KeepHorizontalScrollBar() { return true; }
  virtual bool HideHorizontalScrollBar() { return false; }
  virtual bool IsTextEntryControl(int id) { return id == kGrid2EditCtrl || id == kGrid2ComboCtrl; }
  virtual void ApplySettings();
  virtual int GetCellTypeFlags(int row, int col);
  virtual CString GetChoiceList(int, int) { return CString(); }
  virtual bool AutoRowHeights() { return false; }
  // A small heading drawn along the top of a text cell, and blue marks in its top corners (the left one in the
  // first column only).
  virtual bool GetCellHeading(int /*row*/, int /*col*/, int& /*flags*/, CString& /*text*/) { return false; }
  virtual bool GetCellCornerMarks(int /*row*/, int /*col*/, bool& /*topRight*/, bool& /*topLeft*/) { return false; }
  virtual void CustomizeCellStyle(CGridCellStyle&, int, int) {}
  virtual int GetActivateCellFlags() { return kGridActivateOnEnter; }
  // The right-button menu of a cell (data coordinates; x, y in the grid's client area): begun on the grid, filled
  // by AddCellMenuItems and shown when ShowCellMenu allows. Answers 1.
  virtual void AddCellMenuItems(int /*row*/, int /*col*/) {}
  virtual int OnCellRightClick(int row, int col, int x, int y);
  virtual bool ShowCellMenu() { return true; }
  // A character typed into a text cell (kit coordinates; the cell's rectangle in the parent's client area), offered
  // before the cell takes it; true when the grid used it.
  virtual bool FilterCellChar(int /*kitRow*/, int /*kitCol*/, const CRect& /*cell*/, UINT /*ch*/) { return false; }
  virtual void OnCellStored(int kitRow, int kitCol);
  virtual int UpdateRowHeights();

  int columnTracking = 1;  // 0: the user cannot drag column widths
  CPGridCombo2* GetComboCell() const { return combo_; }
  CPGridCombo2* GetListComboCell() const { return listCombo_; }

  int QueryRowCount() override { return GetRowCount() + (HasNewRow() ? 1 : 0); }
  int QueryColCount() override { return GetColCount(); }
  BOOL IsReadOnly() override { return FALSE; }
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) override;
  BOOL StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) override;
  void OnModifyCell(int row, int col) override;
  BOOL OnRButtonClickedRowCol(int row, int col, UINT flags, CPoint point) override;

 private:
  void CreateCellControls();

  bool controlsCreated_ = false;
  CGridEditCell* edit_ = nullptr;
  CPGridCombo2* combo_ = nullptr;
  CPGridCombo2* listCombo_ = nullptr;
  CGridControl* checkBox_ = nullptr;
};
