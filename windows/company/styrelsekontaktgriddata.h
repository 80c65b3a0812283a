#pragma once
// CStyrelseKontaktGridData: the company's board members and contacts as the grid under "Styrelse/Kontakter" shows
// them, one row a record. Every cell is read-only: the list changes only through the contact dialog, which the
// page's buttons and a double click open.

#include <functional>

#include "closing/settings/styrelsekontakt.h"
#include "framework/gridwindows/pgriddata.h"

class CStyrelseKontaktGridData : public CPGridData {
 public:
  // The list shown (none shows no rows) and what a double click on a row does (the page's "Ändra").
  void SetList(CStyrelseKontaktArray* list) { list_ = list; }
  void SetOnEdit(std::function<void()> onEdit) { onEdit_ = std::move(onEdit); }

  int GetRowCount() override { return list_ ? list_->GetCount() : 0; }
  int GetColCount() override { return 5; }
  CString GetCellText(int row, int col) override;
  // Typing stores nothing: the cells are read-only.
  bool StoreCellText(int, int, const char*) override { return true; }
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int, int) override { return false; }
  // The columns share the grid's width (a dragged border gives to or takes from its right neighbour).
  int GetColumnSizing() override { return 2; }
  int GetColumnWidth(int col) override;
  // The area below the rows takes the page's colour.
  COLORREF GetBackgroundColor() override;
  bool OnCellDoubleClick(int row, int col) override;

 private:
  CStyrelseKontaktArray* list_ = nullptr;
  std::function<void()> onEdit_;
};
