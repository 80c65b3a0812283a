#pragma once
// CBlkRowInfo: the row table of a listing appendix, one entry per list row: free, taken by the user's own data
// (or reserved by the form), or showing a linked child appendix. Children go into the first free row after the
// last linked one, leave their row free when they go, and move with their rows when the user inserts or deletes
// one, so that every child stays in the row that shows it. Stored at the end of the appendix's record.

#include <cstddef>
#include <cstdint>
#include <vector>

class CRecordSink;
class CRecordSource;

struct CBlkRowEntry {
  int32_t childType = -1;
  int32_t childUid = -1;
  int32_t open = 1;  // 1 free or linked, 0 taken without a link

  bool IsFree() const { return childType == -1 && childUid == -1 && open == 1; }
  bool HasLink() const { return childType != -1 || childUid != -1; }
  bool operator==(const CBlkRowEntry&) const = default;
};

class CBlkRowInfo {
 public:
  // A stored table holds at most the rows of the largest appendix: 62 pages of 100 rows.
  static constexpr uint32_t kMaxStoredRows = 62 * 100;

  virtual ~CBlkRowInfo() = default;

  // count free entries; with keep the first of the old ones stay.
  void SetSize(int count, bool keep);
  bool HasRows() const { return !rows_.empty(); }
  int GetCount() const { return int(rows_.size()); }
  // The index of the link (with sameTypeOnly its place among the rows of its type); -1 when there is none.
  int Find(int childType, int childUid, bool sameTypeOnly) const;
  // From the last linked entry on, the first unused one gets the link; false when there is none.
  bool AddLink(int childType, int childUid);
  void ClearLink(int childType, int childUid);
  // A free row becomes taken; anything else stays as it is.
  void TakeRow(int row);
  int FirstFreeRow() const;
  bool IsRowUsed(int row) const;
  bool HasLink(int row) const;
  // The entry of a used row; null for a free row or one out of range.
  const CBlkRowEntry* GetUsedRow(int row) const;
  int CountLinks(int childType) const;
  // After the form inserted or deleted a row: the entries move as the rows' values do, around the page-top rows
  // (positive multiples of rowsPerPage; none for 0 or -1), which stay in place.
  void ShiftRows(int row, bool deleted, int rowsPerPage);
  const CBlkRowEntry* GetEntry(int row) const { return InRange(row) ? &rows_[size_t(row)] : nullptr; }

  // The count as a u32, then per entry child type, child unique id and open flag (u32 each).
  void Save(CRecordSink& sink) const;
  // False, and the table as it was, when the count is larger than kMaxStoredRows or than the bytes left hold,
  // or the entries end early.
  bool Load(CRecordSource& source);

 private:
  bool InRange(int row) const { return row >= 0 && row < GetCount(); }
  bool IsPageTop(int row, int rowsPerPage) const { return rowsPerPage > 0 && row > 0 && row % rowsPerPage == 0; }

  std::vector<CBlkRowEntry> rows_;
};
