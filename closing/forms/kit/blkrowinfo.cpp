/*
 * Keeps one vector whose index is the list row and whose default entry means a free row, so a row
 * is freed by writing a default entry over it. Links are placed and found by child type and unique
 * id, while queries by row answer false or null outside the table. Sizing and loading build a new
 * vector and move it in whole. Shifting moves entries in place and has to follow the form's own
 * insertion or deletion, or children end up in the wrong rows.
 */
#include "closing/forms/kit/blkrowinfo.h"

#include <algorithm>

#include "closing/forms/engine/recordio.h"

void CBlkRowInfo::SetSize(int count, bool keep) {
  std::vector<CBlkRowEntry> rows(size_t(std::max(count, 0)));
  if (keep) std::copy_n(rows_.begin(), std::min(rows.size(), rows_.size()), rows.begin());
  rows_ = std::move(rows);
}

int CBlkRowInfo::Find(int childType, int childUid, bool sameTypeOnly) const {
  // Counts the rows of the type ahead of the match: with types 7, 3, 7 the second 7 has place 1
  // although its index is 2.
  int sameType = 0;
  for (const CBlkRowEntry& entry : rows_) {
    if (entry.childType == childType && entry.childUid == childUid)
      return sameTypeOnly ? sameType : int(&entry - &rows_[0]);
    if (entry.childType == childType) ++sameType;
  }
  return -1;
}

bool CBlkRowInfo::AddLink(int childType, int childUid) {
  // With links in rows 0 and 4 and row 2 freed, the search starts at 4, so the new child goes to
  // row 5 or later; with no link it starts at 0.
  int start = 0;
  for (int row = GetCount() - 1; row >= 0; --row)
    if (rows_[size_t(row)].childType != -1) {
      start = row;
      break;
    }
  for (int row = start; row < GetCount(); ++row) {
    if (rows_[size_t(row)].IsFree()) {
      rows_[size_t(row)] = CBlkRowEntry{childType, childUid, 1};
      return true;
    }
  }
  return false;
}

void CBlkRowInfo::ClearLink(int childType, int childUid) {
  const int row = Find(childType, childUid, false);
  if (row >= 0) rows_[size_t(row)] = CBlkRowEntry();
}

void CBlkRowInfo::TakeRow(int row) {
  if (InRange(row) && rows_[size_t(row)].IsFree()) rows_[size_t(row)].open = 0;
}

int CBlkRowInfo::FirstFreeRow() const {
  for (int row = 0; row < GetCount(); ++row)
    if (rows_[size_t(row)].IsFree()) return row;
  return -1;
}

bool CBlkRowInfo::IsRowUsed(int row) const { return InRange(row) && !rows_[size_t(row)].IsFree(); }

bool CBlkRowInfo::HasLink(int row) const { return IsRowUsed(row) && rows_[size_t(row)].HasLink(); }

const CBlkRowEntry* CBlkRowInfo::GetUsedRow(int row) const { return IsRowUsed(row) ? &rows_[size_t(row)] : nullptr; }

int CBlkRowInfo::CountLinks(int childType) const {
  return int(std::count_if(rows_.begin(), rows_.end(), [childType](const CBlkRowEntry& entry) {
    return !entry.IsFree() && entry.childType == childType;
  }));
}

void CBlkRowInfo::ShiftRows(int row, bool deleted, int rowsPerPage) {
  const int count = GetCount();
  if (row < 0 || row >= count) return;
  if (deleted) {
    // With 10 rows per page, deleting row 8 moves 9 to 8 and 11 to 9, passing over page top 10.
    for (int i = row; i <= count - 2; ++i) {
      if (IsPageTop(i, rowsPerPage)) continue;
      const int from = IsPageTop(i + 1, rowsPerPage) ? i + 2 : i + 1;
      rows_[size_t(i)] = from < count ? rows_[size_t(from)] : CBlkRowEntry();
    }
    rows_[size_t(count - 1)] = CBlkRowEntry();
    return;
  }
  // Runs from the end so that an entry is moved on before its row is overwritten: with 10 rows per
  // page, inserting at 8 moves 9 to 11, then 8 to 9. What is pushed past the end is lost.
  for (int e = count - 1; e >= row + 1; --e) {
    if (IsPageTop(e - 1, rowsPerPage)) continue;
    const int to = IsPageTop(e, rowsPerPage) ? e + 1 : e;
    if (to < count) rows_[size_t(to)] = rows_[size_t(e - 1)];
  }
  rows_[size_t(row)] = CBlkRowEntry();
}

void CBlkRowInfo::Save(CRecordSink& sink) const {
  sink.WriteInt32(int32_t(rows_.size()));
  for (const CBlkRowEntry& entry : rows_) {
    sink.WriteInt32(entry.childType);
    sink.WriteInt32(entry.childUid);
    sink.WriteInt32(entry.open);
  }
}

bool CBlkRowInfo::Load(CRecordSource& source) {
  int32_t stored = 0;
  if (!source.ReadInt32(stored)) return false;
  // A negative stored count becomes a value above kMaxStoredRows here and is refused below. A
  // count of 0 succeeds and leaves the present rows untouched.
  const uint32_t count = uint32_t(stored);
  if (count == 0) return true;
  // The count comes from the file: a damaged one must not size the table beyond any form or the record.
  if (count > kMaxStoredRows || uint64_t(count) * 12 > source.BytesLeft()) return false;
  std::vector<CBlkRowEntry> rows(count);
  for (CBlkRowEntry& entry : rows)
    if (!source.ReadInt32(entry.childType) || !source.ReadInt32(entry.childUid) || !source.ReadInt32(entry.open))
      return false;
  rows_ = std::move(rows);
  return true;
}
