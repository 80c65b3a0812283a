#pragma once
// CFtgUppgARGridData: the free company fields of the annual report, as the grid "Övriga fält:" shows them: one row
// a field (name and value) and an empty last row for a new field. The pairs come from the report's field manager
// (its company fields except the fixed ones the page hands over itself), or from the company record while no
// report is there; typing keeps the manager in step at once, and a name may stand only once.

#include <vector>

#include "closing/settings/nvappdata.h"
#include "framework/gridwindows/pgriddata.h"

inline constexpr char kFreeFieldExists[] = "Detta fält '%s' finns redan.";

class CFtgUppgARGridData : public CPGridData {
 public:
  // The pairs anew: the manager's free fields, or the record's when there is no report.
  void Reload(const CNVAppData& company);
  // The record's free fields become the grid's pairs; with report fields handed over (the page owns the grid),
  // each pair is set in the report too.
  void SaveFreeFields(CNVAppData& company, bool toReport) const;

  int GetRowCount() override { return int(pairs_.size()) + 1; }
  int GetColCount() override { return 2; }
  CString GetCellText(int row, int col) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override { return col == 0 ? "Fält" : "Värde"; }
  int GetColumnWidth(int) override { return 50; }
  // Every cell but the value of the new-field row.
  bool IsCellEditable(int row, int col) override;
  // A new name in the last row adds a field; a value sets it; a name renames its field or, emptied, removes it. A
  // name that exists already is refused with a warning.
  bool StoreCellText(int row, int col, const char* text) override;

  const std::vector<CUserValue>& GetPairs() const { return pairs_; }

 private:
  bool NameExists(const char* name) const;
  bool RefuseTakenName(const char* name) const;

  std::vector<CUserValue> pairs_;
};
