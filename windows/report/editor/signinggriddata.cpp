#include "windows/report/editor/signinggriddata.h"

CString SigningField(const CString& row, int field) {
  int start = 0;
  for (int i = 0; i < field; ++i) {
    const int tab = row.Find('\t', start);
    if (tab < 0) return CString();
    start = tab + 1;
  }
  const int end = row.Find('\t', start);
  return end < 0 ? row.Mid(start) : row.Mid(start, end - start);
}

CString SigningName(const CString& row) { return SigningField(row, 0) + " " + SigningField(row, 1); }

int CUnderskrifterGridData::GetRowCount() {
  if (boardRows_.empty()) return 1;
  return int((boardRows_.size() + 1) / 2 * 2);
}

CString CUnderskrifterGridData::GetCellText(int row, int col) {
  const size_t k = size_t(row / 2 * 2 + col);
  if (row < 0 || col < 0 || col > 1 || k >= boardRows_.size()) return CString();
  return SigningName(boardRows_[k]);
}

int CUnderskrifterGridData::GetRowHeight(int row) {
  return row % 2 == 0 && !boardRows_.empty() ? kSignatureRowHeight : CPGridData::GetRowHeight(row);
}
