#pragma once
// CGridDialogCombo: the dialog combo in a grid cell. It is at the same time a cell control of the grid kit: while
// its cell is the active current cell the real window lies over the cell, every other cell that uses it is drawn
// as text. Its questions go to the grid's model first (with the control id and the cell), then to the grid's
// dialog as a plain dialog combo's would. Keys that move between cells go to the grid; Down stays with the combo
// and opens its drop-down. On a kit grid without the program's grid model (the report dialogs' grids) only the
// dialog is asked, and a subclass answers whether the cell may change.

#include "framework/gridwindows/dialogcombo.h"
#include "platform/grid/gridcontrol.h"

class CPGrid;

constexpr int kGridDialogComboCtrl = 612;
constexpr int kGridDateComboCtrl = 634;
constexpr int kGridBigListComboCtrl = 877;

class CGridDialogCombo : public CPDialogCombo, public CGridStatic {
 public:
  CGridDialogCombo(CPGrid* grid, int controlId, CObject* data);
  ~CGridDialogCombo() override;

  // Makes and registers the grid's three drop-down dialog cells.
  static void RegisterFor(CPGrid* grid);

  bool IsGridCell() override { return true; }
  void SetChangedFlag(bool on) override { SetModify(on); }
  int GetChangedFlag() override { return GetModify() ? 1 : 0; }
  void OnDropDownClosed(bool closeFlag) override;
  bool HandleKey(UINT key, UINT repeat, UINT flags) override;
  void FormatText(CString& out, int id, const char* rowText) override;
  CFont* GetOwnerFont() override;
  CWnd* ProtocolOwner() override;

  void Init(int row, int col, bool byProgram) override;
  // Editing shows the combo over the cell and takes the focus into it, however it starts (moving onto the cell,
  // a click on the current cell, a typed key, F2).
  void SetActive(BOOL active) override;
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  void Hide() override;
  BOOL Store() override;
  BOOL OnCellLButtonDown(int row, int col, UINT flags, CPoint point) override;
  HWND GetWindowHandle() const override { return m_hWnd; }

 protected:
  // On a kit grid without a model; editInset: the edit's distance from the combo's left edge.
  CGridDialogCombo(CGridWnd* core, int controlId, int editInset);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Whether the edit may change the cell now.
  virtual bool MayChangeCell();

 private:
  void CreateCombo(CGridWnd* core, int controlId);
  void PlaceEdit(int width, int height);
  bool CurrentCell(int& row, int& col);
  bool IsReadOnly();

  CPGrid* grid_ = nullptr;
  int controlId_;
  int editInset_ = 3;
};
