#pragma once
// Cell controls: the objects through which the grid shows and edits cells. A style names its control by the id
// under which the control is registered with the grid; the grid owns its registered controls. The control of the
// current cell takes that cell (Init), may become active (editing), reports the first change by the user, and
// stores its value back through the grid's store hook. Controls without a window of their own are drawn into the
// grid; window controls lie over the current cell while they are active.

#include "platform/appfw/geometry.h"
#include "platform/base/wintypes.h"
#include "platform/grid/cellstyle.h"
#include "platform/ui/handles.h"

class CDC;
class CGridWnd;

class CGridControl {
 public:
  explicit CGridControl(CGridWnd* grid) : grid_(grid) {}
  virtual ~CGridControl() = default;
  CGridControl(const CGridControl&) = delete;
  CGridControl& operator=(const CGridControl&) = delete;

  CGridWnd* Grid() const { return grid_; }
  // The cell the control took last; 0, 0 before the first.
  int Row() const { return row_; }
  int Col() const { return col_; }
  bool IsCurrentCell(int row, int col) const;

  // Takes the cell: remembers it and leaves editing. byProgram: the move was the program's (no activation).
  virtual void Init(int row, int col, bool byProgram);
  virtual void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style);
  // The size the cell's content needs; width > 0 wraps the text to that cell width.
  virtual CSize CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width);

  virtual BOOL IsActive() const { return active_; }
  virtual void SetActive(BOOL active) { active_ = active != FALSE; }
  virtual BOOL GetModify() const { return modified_; }
  virtual void SetModify(BOOL modified) { modified_ = modified != FALSE; }
  // Stores a modified value through the grid; TRUE when nothing needed storing or the grid took it.
  virtual BOOL Store() { return TRUE; }
  // Leaves editing and forgets what was typed.
  virtual void Reset();
  // Shows the cell's stored value again.
  virtual void Refresh();
  virtual void Hide() {}
  virtual BOOL Paste(const char*) { return FALSE; }
  // The control's window, null for controls drawn into the grid.
  virtual HWND GetWindowHandle() const { return nullptr; }
  // Where the active window goes over the current cell's rectangle: the cell itself, unless the window is more.
  virtual CRect GetActiveWindowRect(const CRect& cell) const { return cell; }

  // Mouse and keys of the control's cell, in grid client coordinates; TRUE when the control used them.
  virtual BOOL OnCellLButtonDown(int row, int col, UINT flags, CPoint point);
  virtual BOOL OnCellLButtonUp(int row, int col, UINT flags, CPoint point);
  virtual BOOL OnCellLButtonDblClk(int row, int col, UINT flags, CPoint point);
  virtual BOOL OnCellMouseMove(int row, int col, UINT flags, CPoint point);
  virtual BOOL OnCellKeyDown(UINT key, UINT repeat, UINT flags);
  virtual BOOL OnCellChar(UINT ch, UINT repeat, UINT flags);
  // A notification (WM_COMMAND code) of the control's own window.
  virtual void OnWindowNotify(WORD /*code*/) {}

  // Whether editing may start in the control's cell: the grid's hook and an enabled cell.
  BOOL CanStartEditing();
  // Tells the grid of the user's first change since the cell was taken.
  void NotifyModified();
  // The style of the control's cell as the grid composes it now.
  CGridCellStyle CellStyle() const;

 protected:
  CGridWnd* grid_;
  int row_ = 0;
  int col_ = 0;
  bool active_ = false;
  bool modified_ = false;
};

// Text cells: the value drawn in the style's font, colour and alignment.
class CGridStatic : public CGridControl {
 public:
  using CGridControl::CGridControl;
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  CSize CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width) override;
};

// Header cells: the text, then the raised frame, or flat borders as the style gives them.
class CGridHeaderCell : public CGridStatic {
 public:
  using CGridStatic::CGridStatic;
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  // Whether the grid marks this header because the current cell lies in its row or column.
  bool IsMarked(int row, int col) const;
  // The raised frame, or the style's flat borders.
  void DrawFrame(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style);
};

// Selects a font into a context for the life of the object; a null font selects nothing.
class CSelectFont {
 public:
  CSelectFont(CDC& dc, HFONT font);
  ~CSelectFont();
  CSelectFont(const CSelectFont&) = delete;
  CSelectFont& operator=(const CSelectFont&) = delete;

 private:
  CDC& dc_;
  HFONT old_ = nullptr;
};

// Margins of the text inside a cell.
constexpr int kGridTextMarginX = 2;
constexpr int kGridTextMarginY = 2;

// The text rectangle of a cell rectangle (inside the margins and the grid lines).
CRect GridTextRect(const CRect& cell);
// Text-drawing format of a style: alignment bits, word break or single line, no prefix.
UINT GridTextFormat(const CGridCellStyle& style);
// The box of a check box of the given size, placed inside the cell by the style's alignment.
CRect GridCheckBoxRect(const CRect& cell, const CGridCellStyle& style, int size = 12);
