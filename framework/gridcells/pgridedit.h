#pragma once
// CPGridEdit: the text editor of the program's grids (control 608). On top of the kit's edit window it asks the
// dialog before every change (refusals are reported and the key dropped), checks typed characters against the
// cell's type flags (read-only cells take only Tab and Ctrl+C), lets the grid decide about arrow keys, cleans
// pasted text, offers the edit items of the shared right-button menu and reports its focus to the dialog.

#include "platform/grid/editcell.h"

class CPGridBase;

// Small blue triangles in a cell's top corners: top right for the cell's own marks, top left for its row's.
void DrawGridCornerMarks(CDC& dc, const CRect& rect, bool topRight, bool topLeft);

class CPGridEdit : public CGridEditCell {
 public:
  explicit CPGridEdit(CPGridBase* grid);

  int32_t arrowKeysToGrid = 1;
  int32_t acceptEnter = 0;  // 0: Enter and line feed typed into the edit are ignored

  void Init(int row, int col, bool byProgram) override;
  void SetActive(BOOL active) override;
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  CSize CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width) override;
  BOOL Paste(const char* text) override;

  // The edit items of the right-button menu for the edit's cell (or the given one when the edit has none), then
  // the parents' items.
  void AddMenuItems(int row, int col);
  // Selects the text as a cell is entered.
  void SelectOnEntry();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool MayChange();
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  void RunEditCommand(UINT id);
  void PasteCleaned();
  void ShowMenu(int x, int y);

  CPGridBase* pgrid_;
  int32_t scrollToEnd_ = 0;
};
