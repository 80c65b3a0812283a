#pragma once
// CAltGrid: the editor's table grid (control 9829), a framework grid over CAltGridData. It adds the grid's own
// cells (the edit cell and the note-reference combo) and leaves Ctrl+Enter to the editor window, which inserts a
// line break into the cell with it.

#include "framework/gridwindows/pgrid.h"
#include "windows/report/editor/altgriddata.h"

inline constexpr int IDC_AR_TABLE_GRID = 9829;

class CAltGrid : public CPGrid {
 public:
  CAltGrid() = default;
  ~CAltGrid() override;

  // The framework's attach, then the edit cell and the note combo.
  bool AttachGridData(CWnd* owner, int controlId, CAltGridData* data);
  // Refills the note combo from the report's note headings.
  void FillNoteCombo();
  CAltGridData* GetAltData() const { return data_; }
  BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
  // The edit cell's corner marks: the data's formats of the row and the cell.
  bool GetCellCornerMarks(int row, int col, bool& topRight, bool& topLeft) override;

 private:
  CAltGridData* data_ = nullptr;
  CPGridCombo* noteCombo_ = nullptr;
};
